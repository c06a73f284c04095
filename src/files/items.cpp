/*
 * Reads items and whole numbers from text, reads a game file into memory with its kind and size
 * checked, and words text and file modes for messages. An ItemReader keeps one cursor over its own
 * copy of the text. NextItem and NextNumber both move that cursor, so a caller can read items
 * first and then numbers from the same reader. ReadWholeFile checks the descriptor it opened with
 * fstat, so its checks apply to the file that is then read.
 */
#include "files/items.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace sofnar {

namespace {
bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}
}  // namespace

void ItemReader::SkipBlanks() {
  while (pos_ < text_.size() && IsBlank(text_[pos_]))
    ++pos_;
}

bool ItemReader::AtLineEnd() const {
  return pos_ < text_.size() && (text_[pos_] == '\r' || text_[pos_] == '\n');
}

// Consumes one comma or one line end (CRLF, LF or CR).
void ItemReader::SkipDelimiter() {
  // A CR followed by an LF is consumed as one delimiter, so "a\r\nb" gives two items and no empty
  // item between them.
  if (pos_ >= text_.size()) return;
  if (text_[pos_] == ',') {
    ++pos_;
  } else if (text_[pos_] == '\r') {
    ++pos_;
    if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
  } else if (text_[pos_] == '\n') {
    ++pos_;
  }
}

std::optional<std::string> ItemReader::NextItem() {
  SkipBlanks();
  // Blanks at the very end give nothing, but two delimiters in a row give an empty item: "a,,b"
  // yields "a", "", "b".
  if (pos_ >= text_.size()) return std::nullopt;
  std::string item;
  if (text_[pos_] == '"') {
    // A quote that is never closed takes the rest of the text. For example, "\"ab\"x,c" gives "ab"
    // and then "c".
    const std::size_t close = text_.find('"', pos_ + 1);
    const std::size_t end = close == std::string::npos ? text_.size() : close;
    item = text_.substr(pos_ + 1, end - pos_ - 1);
    pos_ = close == std::string::npos ? text_.size() : close + 1;
    // Whatever stands between the closing quote and the delimiter is not part of the item.
    while (pos_ < text_.size() && text_[pos_] != ',' && !AtLineEnd())
      ++pos_;
  } else {
    const std::size_t start = pos_;
    while (pos_ < text_.size() && text_[pos_] != ',' && !AtLineEnd())
      ++pos_;
    item = text_.substr(start, pos_ - start);
    // Only an unquoted item loses its trailing blanks; blanks inside quotes are kept.
    while (!item.empty() && IsBlank(item.back()))
      item.pop_back();
  }
  SkipDelimiter();
  return item;
}

std::optional<std::string> ItemReader::NextNumber() {
  // Unlike NextItem, any run of separators counts as one here, so "1,,2" gives "1" and then "2".
  while (pos_ < text_.size() && (IsBlank(text_[pos_]) || text_[pos_] == ',' ||
                                 text_[pos_] == '\r' || text_[pos_] == '\n')) {
    ++pos_;
  }
  const std::size_t start = pos_;
  while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9')
    ++pos_;
  // A sign is not a digit, so "-3" gives nothing. The separators already skipped stay consumed.
  if (pos_ == start) return std::nullopt;
  // A number runs to a separator: "12x" is not a whole number.
  if (pos_ < text_.size() && !IsBlank(text_[pos_]) && text_[pos_] != ',' && !AtLineEnd()) {
    return std::nullopt;
  }
  return text_.substr(start, pos_ - start);
}

namespace {

// What kind of thing other than a regular file stands under a name.
const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "something";
}

// Closes the descriptor on every return from ReadWholeFile. Copying is deleted so that one
// descriptor is not closed twice.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

std::string TooLarge(std::uintmax_t size) {
  return "it is " + std::to_string(size) + " bytes long; a stage or save file is never over 1 MiB";
}

}  // namespace

std::optional<std::string> ReadWholeFile(const std::string& path, std::string& reason,
                                         bool* missing) {
  // Set to false first, so it is true only when open itself failed with ENOENT.
  if (missing != nullptr) *missing = false;
  // Without O_NONBLOCK, opening a named pipe would wait for a writer for ever.
  const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) {
    if (missing != nullptr) *missing = errno == ENOENT;
    reason = std::strerror(errno);
    return std::nullopt;
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) {
    reason = std::strerror(errno);
    return std::nullopt;
  }
  if (!S_ISREG(st.st_mode)) {
    reason = NotARegularFile(st.st_mode);
    return std::nullopt;
  }
  // A file of exactly 1048576 bytes passes; one byte more is refused before anything is read.
  if (static_cast<std::uintmax_t>(st.st_size) > kMaxGameFileBytes) {
    reason = TooLarge(static_cast<std::uintmax_t>(st.st_size));
    return std::nullopt;
  }
  // The file may still grow while it is read, so the bound holds for what is read as well.
  std::string content;
  char buffer[16384];
  for (;;) {
    const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      reason = std::string("read error: ") + std::strerror(errno);
      return std::nullopt;
    }
    if (n == 0) return content;
    content.append(buffer, static_cast<std::size_t>(n));
    // The limit is checked after each read, so at most one 16384-byte buffer beyond it is held
    // before the read is refused.
    if (content.size() > kMaxGameFileBytes) {
      reason = "it grew over 1 MiB while it was read";
      return std::nullopt;
    }
  }
}

std::string QuoteAsRead(std::string_view text, std::size_t room) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (std::size_t i = 0; i < text.size() && i < room; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // Only 0x20 to 0x7e are kept as they are. A tab becomes \x09, and byte 0xe9 becomes \xe9: its
    // high nibble is 14, giving 'e', and its low nibble gives 9.
    if (c >= 0x20 && c < 0x7f) {
      out += static_cast<char>(c);
    } else {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  // room counts characters read, not characters written, so escapes can make the output up to four
  // times longer. A 40-character text with room 32 keeps 32 characters, then adds "... (40
  // characters)".
  if (text.size() > room) out += "... (" + std::to_string(text.size()) + " characters)";
  return out;
}

std::string NotARegularFile(unsigned mode) {
  return std::string("it is ") + KindOf(static_cast<mode_t>(mode)) + ", not a regular file";
}

}  // namespace sofnar
