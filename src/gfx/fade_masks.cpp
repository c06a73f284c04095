#include "gfx/fade_masks.h"

#include <array>

namespace sofnar {

namespace {

using Tile = std::array<const char*, 8>;

// '#' black, '.' white. Each mask is black wherever a lighter one is, so in a fade through them a
// pixel turns between black and its picture only once.
constexpr std::array<Tile, 8> kTiles = {{
    {"........", "...#...#", "........", ".#...#..", "........", "...#...#", "........",
     ".#...#.."},
    {"..#...#.", ".#.#.#.#", "........", ".#.#.#.#", "......#.", ".#.#.#.#", "........",
     ".#.#.#.#"},
    {"..#...#.", ".#.#.#.#", "#...#...", ".#.#.#.#", "..#...#.", ".#.#.#.#", "#...#...",
     ".#.#.#.#"},
    {"#.#...#.", ".#.#.#.#", "#.#.#.#.", ".#.#.#.#", "..#.#.#.", ".#.#.#.#", "#.#.#.#.",
     ".#.#.#.#"},
    {"#.###.##", ".#.#.#.#", "#.#.###.", ".#.#.#.#", "#.###.##", ".#.#.#.#", "###.###.",
     ".#.#.#.#"},
    {"########", ".#.#.#.#", "########", ".#.#.#.#", "########", ".#.#.#.#", "########",
     ".#.#.#.#"},
    {"########", ".###.###", "########", "##.###.#", "########", ".###.###", "########",
     "##.###.#"},
    {"########", "########", "########", "########", "########", "########", "########",
     "########"},
}};

}  // namespace

Picture MakeFadeMask(int level) {
  static const char* const kNames[] = {"F", "F1", "F2", "F3", "F4", "F5", "F6", "F7"};
  Picture mask = MakePicture(kNames[level], kFadeMaskWidth, kFadeMaskHeight, kWhite);
  const Tile& tile = kTiles.at(level);
  for (int y = 0; y < kFadeMaskHeight; ++y) {
    for (int x = 0; x < kFadeMaskWidth; ++x) {
      if (tile[y % 8][x % 8] == '#') mask.at(x, y) = kBlack;
    }
  }
  return mask;
}

}  // namespace sofnar
