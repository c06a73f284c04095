#include "files/atomic_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace sofnar {

std::function<bool(const std::string& step)> atomicWriteFault;

namespace {

bool Fails(const char* step) {
  if (atomicWriteFault && atomicWriteFault(step)) {
    errno = EIO;
    return true;
  }
  return false;
}

std::string Reason(const char* what) {
  return std::string(what) + ": " + std::strerror(errno);
}

std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The folder of a file written for the first time may be missing (the save's folder in the
// player's home); it is made then, with its missing parents, private to the player.
bool MakeFolder(const std::string& dir) {
  struct stat st {};
  if (::stat(dir.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return true;
    errno = ENOTDIR;
    return false;
  }
  if (errno != ENOENT) return false;
  const std::string parent = DirectoryOf(dir);
  if (parent != dir && !MakeFolder(parent)) return false;
  return ::mkdir(dir.c_str(), 0700) == 0 || errno == EEXIST;
}

bool WriteAll(int fd, const std::string& content) {
  std::size_t done = 0;
  while (done < content.size()) {
    const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

bool WriteFileAtomically(const std::string& path, const std::string& content, std::string& reason) {
  const std::string dir = DirectoryOf(path);
  if (!MakeFolder(dir)) {
    reason = Reason(("cannot make the folder " + dir).c_str());
    return false;
  }
  std::string pattern = path + ".XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = Fails("create") ? -1 : ::mkstemp(name.data());
  if (fd < 0) {
    reason = Reason("cannot create a temporary file");
    return false;
  }
  const char* failed = nullptr;
  if (Fails("write") || !WriteAll(fd, content)) {
    failed = "cannot write";
  } else if (Fails("sync") || ::fsync(fd) != 0) {
    failed = "cannot flush to disk";
  }
  const int savedErrno = errno;
  if (::close(fd) != 0 && failed == nullptr) failed = "cannot close";
  if (failed == nullptr && (Fails("rename") || ::rename(name.data(), path.c_str()) != 0)) {
    failed = "cannot replace the file";
  } else if (failed != nullptr) {
    errno = savedErrno;
  }
  if (failed != nullptr) {
    reason = Reason(failed);
    ::unlink(name.data());
    return false;
  }
  // The rename itself reaches the disk only with the directory.
  const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return true;
}

}  // namespace sofnar
