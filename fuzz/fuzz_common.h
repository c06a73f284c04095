#pragma once
// What both harnesses share: grids that catch a stray write, and a loud failure that libFuzzer
// and the corpus replay both report with the input that caused it.
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/game_state.h"

namespace sofnar::fuzz {

// Stops the run; under libFuzzer the abort is reported as a crash and the input is kept.
[[noreturn]] inline void Fail(const char* what) {
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

inline void Check(bool ok, const char* what) {
  if (!ok) Fail(what);
}

// A grid alone on the heap, so that AddressSanitizer sees a write past its end, with every cell
// set to `fill`; a border cell that changes then shows a write that strayed within the grid.
inline std::unique_ptr<Grid> FilledGrid(int fill) {
  auto grid = std::make_unique<Grid>();
  for (auto& row : *grid)
    row.fill(fill);
  return grid;
}

inline bool BorderHolds(const Grid& grid, int value) {
  for (int i = 0; i < 12; ++i) {
    if (grid[0][i] != value || grid[11][i] != value || grid[i][0] != value ||
        grid[i][11] != value) {
      return false;
    }
  }
  return true;
}

inline bool SameField(const Grid& a, const Grid& b) {
  for (int r = 1; r <= 10; ++r) {
    for (int c = 1; c <= 10; ++c) {
      if (a[r][c] != b[r][c]) return false;
    }
  }
  return true;
}

}  // namespace sofnar::fuzz
