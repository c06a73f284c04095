#include "files/pair_codec.h"

#include <cstdint>

#include "files/items.h"

namespace sofnar {

namespace {
// A digit gives its value; any other character, or a position behind the end, gives 0.
int DigitAt(const std::string& s, std::size_t i) {
  if (i >= s.size() || s[i] < '0' || s[i] > '9') return 0;
  return s[i] - '0';
}
}  // namespace

void DecodeCellPairs(const std::string& item, Grid* first, Grid* second) {
  int x = 1, y = 1;
  for (std::size_t p = 0; p < item.size(); p += 2) {
    const int code = DigitAt(item, p);
    int count = DigitAt(item, p + 1);
    // Each pair writes at least one cell. A count of 0 ends after that one cell instead of
    // counting down past zero, and nothing is written below the last row of the field.
    do {
      if (y > 10) return;
      if (first) (*first)[y][x] = code;
      if (second) (*second)[y][x] = code;
      x += 1;
      if (x >= 11) {
        x = 1;
        y += 1;
      }
      count -= 1;
    } while (count > 0);
  }
}

std::string EncodeCellPairs(const Grid& grid) {
  std::string text;
  int prev = 0, count = 0;
  auto append = [&text](int code, int n) {
    text += static_cast<char>('0' + code);
    text += static_cast<char>('0' + n);
  };
  for (int r = 1; r <= 10; ++r) {
    for (int c = 1; c <= 10; ++c) {
      const int cur = grid[r][c];
      if (cur == prev) {
        count += 1;
      } else {
        if (count > 0) append(prev, count);
        count = 1;
        prev = cur;
      }
      if (count == 9) {
        append(prev, 9);
        count = 0;
      }
    }
  }
  if (count > 0) append(prev, count);
  return text;
}

std::optional<std::string> CheckCellPairs(std::string_view item) {
  if (item.size() % 2 != 0) {
    return "odd number of characters (" + std::to_string(item.size()) + "), a count is missing";
  }
  // Wide enough that no item that fits in memory can make the sum wrap round to 100.
  std::uint64_t total = 0;
  for (std::size_t p = 0; p < item.size(); p += 2) {
    const char count = item[p + 1];
    if (count < '1' || count > '9') {
      return "pair " + std::to_string(p / 2 + 1) + " has the count '" +
             QuoteAsRead(item.substr(p + 1, 1)) + "', not a digit 1 to 9";
    }
    total += static_cast<std::uint64_t>(count - '0');
  }
  if (total != 100) return "the counts add up to " + std::to_string(total) + ", not 100";
  return std::nullopt;
}

}  // namespace sofnar
