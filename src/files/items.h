#pragma once
// Reading text items: an item ends at a comma or a line end, blanks in front of it are skipped,
// and an item that begins with a double quote runs to the next double quote.
#include <cstddef>
#include <optional>
#include <string>

namespace sofnar {

class ItemReader {
 public:
  explicit ItemReader(std::string text) : text_(std::move(text)) {}
  // The next item, or nothing at the end of the text.
  std::optional<std::string> NextItem();
  // The next whole number; any run of blanks, a comma or a line end separates two numbers.
  // Nothing when the text ends or what follows is not a whole number.
  std::optional<long> NextNumber();

 private:
  void SkipBlanks();
  void SkipDelimiter();
  bool AtLineEnd() const;
  std::string text_;
  std::size_t pos_ = 0;
};

// The whole content of a file; nothing, with the reason, when it cannot be read.
// `missing` tells a file that does not exist from one that cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path, std::string& reason,
                                         bool* missing = nullptr);

}  // namespace sofnar
