#pragma once
#include <functional>
#include <string>

namespace sofnar {

// Replaces the file's whole content so that, whatever fails, the file holds either its old
// content or the new one: the new text goes to a temporary file in the same directory, is flushed
// to the disk, and is then renamed over the file. A symbolic link is followed and the file it
// points to replaced; the new file keeps the old one's mode, or takes 0666 less the umask. A
// read-only file, or anything that is not a regular file, is refused. Returns false, with the
// reason, on failure; the old file is then untouched. `replacing` tells whether there was a file.
// A missing folder is made first.
bool WriteFileAtomically(const std::string& path, const std::string& content, std::string& reason,
                         bool* replacing = nullptr);

// Tests make a step fail on purpose ("create", "mode", "write", "sync",
// "close", "rename"); empty in the game.
extern std::function<bool(const std::string& step)> atomicWriteFault;

}  // namespace sofnar
