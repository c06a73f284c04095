#pragma once
// Searching a stage for a way to clear it, and measuring how hard it is. Every move goes through
// the game's own rules (PlayMove), so a solution found here clears the stage in the game.
#include <climits>
#include <cstdint>
#include <optional>
#include <string>

#include "puzzle/rules.h"

namespace sofnar::stage {

// The position the game waits in when the stage in the item has just started: the turn already
// with the first piece, or the stage cleared at once when it has no open cell. Nothing when the
// item is not a well-formed field or the turn order could never stop.
struct Opening {
  Position position;
  bool cleared = false;
};
std::optional<Opening> OpenStage(const std::string& item);

char LetterOf(Direction direction);
std::optional<Direction> DirectionOfLetter(char letter);

// The directions in the order the search tries them.
inline constexpr Direction kSearchOrder[] = {Direction::Up, Direction::Right, Direction::Down,
                                             Direction::Left};

// True when no sequence of moves can cover the whole field any more. Only cells a piece enters
// get covered, and a piece only enters open cells touching it, so an open region that no piece
// borders stays open for ever; a region that only two-cell pieces can enter must be even, one that
// only elephants can enter a multiple of four.
bool Hopeless(const Position& position);

// A position's identity for the search's memo: 128 bits of hash. With a few hundred million
// positions the chance that two of them share a key stays far below one in a billion billion.
struct PositionKey {
  std::uint64_t a = 0, b = 0;
  bool operator==(const PositionKey&) const = default;
};
// Made of what decides the rest of the game: the board, the piece to move, and the anchors of the
// running type that the scan has still to reach in this pass. The rest of the snapshot is never
// read again (the pass end replaces it with the board), so positions differing only there share a
// key.
PositionKey KeyOf(const Position& position);

// A plain depth-first search that remembers the positions it has proved dead.
struct SearchReport {
  std::optional<std::string> moves;  // letters U, D, L, R; empty when cleared at the start
  std::int64_t nodes = 0;            // positions expanded
  std::int64_t deadPositions = 0;    // positions proved dead and remembered
  bool gaveUp = false;               // stopped at the node limit without an answer
};
SearchReport SearchSolution(const Position& opening, std::int64_t nodeLimit = INT64_MAX);

// A solution of the stage in the item, or nothing when it has none or cannot be read.
std::optional<std::string> SolveStage(const std::string& item);

// What makes a stage easy or hard.
struct Figures {
  int openCells = 0;
  int pieces[4] = {};  // mice, crocodiles, birds, elephants
  bool solvable = false;
  // Moves in the shortest solution. Each pass moves every piece once in a fixed order, so every
  // solution of a stage is as long as every other.
  int shortest = -1;
  std::int64_t solutions = 0;
  bool solutionsCapped = false;  // solutions stopped counting at the cap
  std::int64_t searchNodes = 0;  // positions the plain search expands before its first solution
  std::int64_t positions = 0;    // distinct positions reachable from the opening
  std::int64_t deadEnds = 0;     // of those, the ones from which the stage can no longer be cleared
  int firstMoves = 0;            // legal moves in the opening position
  int firstMovesDead = 0;        // of those, the ones that strand the game
  // Over every position from which the stage can still be cleared: the share of its legal moves
  // that lead to a position from which it cannot.
  double trapShare = 0;
  bool complete = true;  // false when the full count gave up at the position limit
};
// Nothing when the item cannot be read. The search and the full count each stop at
// `positionLimit` positions (then `complete` is false);
// solutions are counted up to `solutionCap` (at most 2^31 - 1).
std::optional<Figures> MeasureStage(const std::string& item, std::int64_t solutionCap = 1000,
                                    std::int64_t positionLimit = 5'000'000);

}  // namespace sofnar::stage
