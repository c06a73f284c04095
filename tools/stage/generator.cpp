#include "generator.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "files/pair_codec.h"
#include "puzzle/rules.h"
#include "solver.h"

namespace sofnar::stage {

namespace {

int Uniform(std::mt19937_64& rng, int low, int high) {
  return std::uniform_int_distribution<int>(low, high)(rng);
}

// Puts the pieces on random free anchors of an otherwise open field; false when they do not fit.
bool PlacePieces(const WalkOptions& options, Grid& board, std::mt19937_64& rng) {
  for (auto& row : board)
    row.fill(kCovered);
  for (int r = 1; r <= 10; ++r) {
    for (int c = 1; c <= 10; ++c)
      board[r][c] = kOpen;
  }
  // The big pieces first, while there is room for them.
  for (int type = kElephant; type >= kMouse; --type) {
    const PieceSize s = SizeOf(type);
    for (int n = 0; n < options.pieces[type - kMouse]; ++n) {
      bool placed = false;
      for (int attempt = 0; attempt < 200 && !placed; ++attempt) {
        const int r = Uniform(rng, 1, 11 - s.height), c = Uniform(rng, 1, 11 - s.width);
        bool free = true;
        for (int dr = 0; dr < s.height; ++dr) {
          for (int dc = 0; dc < s.width; ++dc)
            free = free && board[r + dr][c + dc] == kOpen;
        }
        if (!free) continue;
        for (int dr = 0; dr < s.height; ++dr) {
          for (int dc = 0; dc < s.width; ++dc)
            board[r + dr][c + dc] = kCovered;
        }
        board[r][c] = type;
        placed = true;
      }
      if (!placed) return false;
    }
  }
  return true;
}

struct Walker {
  Walker(int maxOpen, int target, std::mt19937_64& rng)
      : maxOpen(maxOpen), target(target), rng(rng) {}
  int maxOpen, target;
  std::mt19937_64& rng;
  std::string path, best;
  Grid entered{}, bestEntered{};
  int bestOpen = 0;
  int budget = 20000;

  // True once the walk has reached the target or used up its budget.
  bool Walk(const Position& p, int open) {
    if (open > bestOpen) {
      bestOpen = open;
      best = path;
      bestEntered = entered;
    }
    if (open >= target || --budget <= 0) return true;
    Direction order[4] = {Direction::Up, Direction::Right, Direction::Down, Direction::Left};
    std::shuffle(std::begin(order), std::end(order), rng);
    for (const Direction d : order) {
      const std::optional<MovePlan> plan = PlanMove(p.board, p.snapshot, p.curY, p.curX, d);
      if (!plan) continue;
      const PieceSize s = SizeOf(plan->type);
      if (open + s.width * s.height > maxOpen) continue;
      Position next = p;
      if (PlayMove(next, d) == MoveOutcome::Refused) continue;
      for (int dr = 0; dr < s.height; ++dr) {
        for (int dc = 0; dc < s.width; ++dc)
          entered[plan->toRow + dr][plan->toColumn + dc] = 1;
      }
      path += LetterOf(d);
      if (Walk(next, open + s.width * s.height)) return true;
      path.pop_back();
      for (int dr = 0; dr < s.height; ++dr) {
        for (int dc = 0; dc < s.width; ++dc)
          entered[plan->toRow + dr][plan->toColumn + dc] = 0;
      }
    }
    return false;
  }
};

}  // namespace

WalkLayout MakeWalkLayout(const WalkOptions& options, std::mt19937_64& rng) {
  WalkLayout layout;
  Grid start{};
  if (!PlacePieces(options, start, rng)) return layout;
  Position p;
  p.board = start;
  p.snapshot = start;
  p.curX = 0;
  p.curY = 1;
  p.turnType = kMouse;
  if (AdvanceTurn(p) != TurnOutcome::NextPiece) return layout;

  // A random depth-first walk: a piece that strands itself early is taken back and sent
  // another way, so long walks over open fields are found as well as short ones.
  const int target = Uniform(rng, options.minOpen, options.maxOpen);
  Walker walker(options.maxOpen, target, rng);
  walker.Walk(p, 0);
  const int open = walker.bestOpen;
  layout.moves = walker.best;
  const Grid& entered = walker.bestEntered;
  if (open < options.minOpen) return layout;

  // Only the entered cells stay open; the walk never needed any other.
  Grid field = start;
  for (int r = 1; r <= 10; ++r) {
    for (int c = 1; c <= 10; ++c) {
      if (entered[r][c]) {
        field[r][c] = kOpen;
      } else if (start[r][c] == kOpen) {
        field[r][c] = kCovered;
      }
    }
  }
  layout.item = EncodeCellPairs(field);
  layout.openCells = open;
  return layout;
}

}  // namespace sofnar::stage
