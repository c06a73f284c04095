#pragma once
// Stage layouts made the way a designer makes them by hand, backwards: the pieces wander over an
// open field under the game's rules, the cells they enter become the stage's open cells and every
// other cell becomes covered ground. The walk itself is a solution, so every layout can be cleared.
#include <cstdint>
#include <random>
#include <string>

namespace sofnar::stage {

struct WalkOptions {
  int pieces[4] = {1, 0, 0, 0};  // mice, crocodiles, birds, elephants
  int minOpen = 10;
  int maxOpen = 30;
};

struct WalkLayout {
  std::string item;   // the stage, pair-encoded
  std::string moves;  // the walk that made it, a solution
  int openCells = 0;
};

// Nothing usable (empty item) when the pieces do not fit or the walk stalls below minOpen.
WalkLayout MakeWalkLayout(const WalkOptions& options, std::mt19937_64& rng);

}  // namespace sofnar::stage
