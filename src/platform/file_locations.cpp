/*
 * Decides the data, save and cache folders. LocateFiles and the first TuneCacheFolder take every
 * input as a parameter; the second TuneCacheFolder and HomeFolder read the environment. Trailing
 * slashes are stripped from every folder these functions build.
 */
#include "platform/file_locations.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace sofnar {

namespace {

namespace fs = std::filesystem;

// A lone "/" is kept: "/a//" becomes "/a", but "/" stays "/".
std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/')
    path.pop_back();
  return path;
}

bool Absolute(const char* path) {
  return path != nullptr && path[0] == '/';
}

}  // namespace

FileLocations LocateFiles(const std::string& exeDir, const std::string& installedDataDir,
                          const char* xdgDataHome, const std::string& home) {
  const fs::path exe = WithoutTrailingSlash(exeDir.empty() ? "." : exeDir);
  std::error_code ec;
  // The portable case uses exe for both folders, which is "." when exeDir is empty.
  if (fs::is_regular_file(exe / "STAGE.STG", ec)) return {exe.string(), exe.string(), true};
  FileLocations where;
  where.dataDir = WithoutTrailingSlash((exe / installedDataDir).lexically_normal().string());
  const fs::path base = Absolute(xdgDataHome)
                            ? fs::path(xdgDataHome)
                            : fs::path(home.empty() ? "/" : home) / ".local/share";
  where.saveDir = WithoutTrailingSlash((base / "sofnar").lexically_normal().string());
  return where;
}

std::string TuneCacheFolder(const char* xdgCacheHome, const char* home) {
  fs::path base;
  if (Absolute(xdgCacheHome)) {
    base = xdgCacheHome;
  } else if (Absolute(home)) {
    base = fs::path(home) / ".cache";
  } else {
    return {};
  }
  return WithoutTrailingSlash((base / "sofnar").lexically_normal().string());
}

std::string TuneCacheFolder() {
  return TuneCacheFolder(std::getenv("XDG_CACHE_HOME"), std::getenv("HOME"));
}

std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  if (Absolute(home)) return home;
  if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && Absolute(entry->pw_dir)) {
    return entry->pw_dir;
  }
  // With neither an absolute $HOME nor a user entry with an absolute folder, the root folder is
  // returned.
  return "/";
}

}  // namespace sofnar
