#include "files/items.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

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
  if (pos_ >= text_.size()) return std::nullopt;
  std::string item;
  if (text_[pos_] == '"') {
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
    while (!item.empty() && IsBlank(item.back()))
      item.pop_back();
  }
  SkipDelimiter();
  return item;
}

std::optional<long> ItemReader::NextNumber() {
  while (pos_ < text_.size() && (IsBlank(text_[pos_]) || text_[pos_] == ',' ||
                                 text_[pos_] == '\r' || text_[pos_] == '\n')) {
    ++pos_;
  }
  const std::size_t start = pos_;
  long value = 0;
  while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') {
    if (value < 1000000) value = value * 10 + (text_[pos_] - '0');
    ++pos_;
  }
  if (pos_ == start) return std::nullopt;
  // A number runs to a separator: "12x" is not a whole number.
  if (pos_ < text_.size() && !IsBlank(text_[pos_]) && text_[pos_] != ',' && !AtLineEnd()) {
    return std::nullopt;
  }
  return value;
}

std::optional<std::string> ReadWholeFile(const std::string& path, std::string& reason,
                                         bool* missing) {
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (missing != nullptr) *missing = errno == ENOENT;
    reason = errno != 0 ? std::strerror(errno) : "cannot be opened";
    return std::nullopt;
  }
  std::ostringstream content;
  content << in.rdbuf();
  if (in.bad()) {
    reason = "read error";
    return std::nullopt;
  }
  return content.str();
}

}  // namespace sofnar
