#pragma once
// Reading text items: an item ends at a comma or a line end, blanks in front of it are skipped,
// and an item that begins with a double quote runs to the next double quote.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace sofnar {

class ItemReader {
 public:
  explicit ItemReader(std::string text) : text_(std::move(text)) {}
  // The next item, or nothing at the end of the text.
  std::optional<std::string> NextItem();
  // The digits of the next whole number, as they stand; any run of blanks, a comma or a line end
  // separates two numbers. Nothing when the text ends or what follows is not a whole number.
  std::optional<std::string> NextNumber();

 private:
  void SkipBlanks();
  void SkipDelimiter();
  bool AtLineEnd() const;
  std::string text_;
  std::size_t pos_ = 0;
};

// The whole content of a file; nothing, with the reason, when it cannot be read.
// `missing` tells a file that does not exist from one that cannot be read. Only a regular file of
// at most kMaxGameFileBytes is read; anything else (a directory, a pipe, a device) is refused
// without waiting on it.
std::optional<std::string> ReadWholeFile(const std::string& path, std::string& reason,
                                         bool* missing = nullptr);

// A stage file is about 2 KB and a save under half a kilobyte; this leaves room for any layout of
// blanks and line ends while keeping a wrong file out of memory.
constexpr std::size_t kMaxGameFileBytes = std::size_t{1} << 20;

// Text read from a file, fit to be shown in a message: a character that does not print becomes
// \xNN, and a text longer than `room` is cut there and followed by "... (N characters)".
std::string QuoteAsRead(std::string_view text, std::size_t room = 32);

// Why a name whose file mode `mode` is not a regular file's is neither read nor replaced:
// "it is a named pipe, not a regular file".
std::string NotARegularFile(unsigned mode);

}  // namespace sofnar
