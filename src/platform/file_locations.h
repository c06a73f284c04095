#pragma once
// Where the game finds its data files and keeps the save.
#include <string>

namespace sofnar {

struct FileLocations {
  std::string dataDir;  // STAGE.STG, the music and the click
  std::string saveDir;  // STAGE.SAV; made on the first save
  bool portable = false;
};

// A copy whose stage file stands beside the executable (a build folder, an unpacked copy) keeps
// everything there. An installed copy reads its data from installedDataDir (taken from the
// executable's folder when relative) and saves in $XDG_DATA_HOME/sofnar, or in
// ~/.local/share/sofnar when that is unset or not an absolute path. xdgDataHome may be null.
FileLocations LocateFiles(const std::string& exeDir, const std::string& installedDataDir,
                          const char* xdgDataHome, const std::string& home);

// Where rendered music is kept: $XDG_CACHE_HOME/sofnar, or $HOME/.cache/sofnar when that is
// unset or not an absolute path; empty (nothing kept) when neither is. Either may be null.
std::string TuneCacheFolder(const char* xdgCacheHome, const char* home);
// The same from the environment.
std::string TuneCacheFolder();

// The player's home folder: $HOME when it is absolute, else the user database's entry.
std::string HomeFolder();

}  // namespace sofnar
