#pragma once
#include <functional>
#include <string>

namespace sofnar {

// Replaces the file's whole content so that, whatever fails, the file holds either its old
// content or the new one: the new text goes to a temporary file in the same directory, is flushed
// to the disk, and is then renamed over the file. Returns false, with the reason, on failure; the
// old file is then untouched. A missing folder is made first.
bool WriteFileAtomically(const std::string& path, const std::string& content, std::string& reason);

// Tests make a step fail on purpose ("create", "write", "sync", "rename"); empty in the game.
extern std::function<bool(const std::string& step)> atomicWriteFault;

}  // namespace sofnar
