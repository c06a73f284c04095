#pragma once
#include <string>

namespace sofnar {

// mode 0 opens musicFile and starts it, 1 stops and closes it, 2 restarts it once it has ended.
void MusicControl(int mode);
// Switches the background music to the named file beside the executable.
void ChangeMusic(const std::string& name);
// Starts the click and returns at once.
void PlayClick();

}  // namespace sofnar
