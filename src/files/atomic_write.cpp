#include "files/atomic_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

#include "files/items.h"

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

std::string Reason(const char* what, int error) {
  return std::string(what) + ": " + std::strerror(error);
}

std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a name finally stands for: a symbolic link is followed, so that the file it points to
// is replaced and the link stays. A link to a file not yet there gives that file's name.
std::string FinalTarget(std::string path) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    std::string target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
    const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
    if (n < 0 || static_cast<std::size_t>(n) >= target.size()) return path;
    target.resize(static_cast<std::size_t>(n));
    path = target.front() == '/' ? target : DirectoryOf(path) + "/" + target;
  }
  return path;
}

// A fresh file beside `path`, created with `mode` less the umask, as any new file would be.
int CreateTemporary(const std::string& path, mode_t mode, std::string& name) {
  static std::mt19937 names(std::random_device{}());
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = path + ".";
    for (int i = 0; i < 8; ++i)
      name += kLetters[names() % (sizeof kLetters - 1)];
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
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
    if (n == 0) errno = EIO;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

bool WriteFileAtomically(const std::string& path, const std::string& content, std::string& reason,
                         bool* replacing) {
  if (replacing != nullptr) *replacing = false;
  const std::string target = FinalTarget(path);
  struct stat old {};
  const bool exists = ::stat(target.c_str(), &old) == 0;
  // A missing folder on the way is made below, or named as what stands in its place.
  if (!exists && errno != ENOENT && errno != ENOTDIR) {
    reason = Reason("cannot look at the file", errno);
    return false;
  }
  if (exists && !S_ISREG(old.st_mode)) {
    reason = NotARegularFile(old.st_mode);
    return false;
  }
  if (replacing != nullptr) *replacing = exists;
  // Renaming over a file needs only the directory's permission, so a read-only save would be
  // replaced without a word; the player made it read-only to keep it.
  if (exists &&
      ((old.st_mode & 0222) == 0 || (::access(target.c_str(), W_OK) != 0 && errno == EACCES))) {
    reason = "it is read-only";
    return false;
  }
  const std::string dir = DirectoryOf(target);
  if (!exists && !MakeFolder(dir)) {
    reason = Reason(("cannot make the folder " + dir).c_str(), errno);
    return false;
  }
  std::string name;
  const int fd = Fails("create") ? -1 : CreateTemporary(target, 0666, name);
  if (fd < 0) {
    reason = Reason("cannot create a temporary file", errno);
    return false;
  }
  const char* failed = nullptr;
  int error = 0;
  // The new file takes the old one's mode; a new save keeps what the umask left of 0666.
  if (exists && (Fails("mode") || ::fchmod(fd, old.st_mode & 07777) != 0)) {
    failed = "cannot set the file's mode";
  } else if (Fails("write") || !WriteAll(fd, content)) {
    failed = "cannot write";
  } else if (Fails("sync") || ::fsync(fd) != 0) {
    failed = "cannot flush to disk";
  }
  if (failed != nullptr) error = errno;
  if ((::close(fd) != 0 || Fails("close")) && failed == nullptr) {
    failed = "cannot close";
    error = errno;
  }
  if (failed == nullptr && (Fails("rename") || ::rename(name.c_str(), target.c_str()) != 0)) {
    failed = "cannot replace the file";
    error = errno;
  }
  if (failed != nullptr) {
    reason = Reason(failed, error);
    ::unlink(name.c_str());
    return false;
  }
  // The rename itself reaches the disk only with the directory.
  const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return true;
}

}  // namespace sofnar
