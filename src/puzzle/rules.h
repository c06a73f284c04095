#pragma once
// The puzzle's rules as pure functions over the grids. The game's procedures apply them to the
// live record; the stage tool and the tests apply them to positions of their own.
#include <optional>

#include "app/game_state.h"
#include "puzzle/pieces.h"

namespace sofnar {

struct MovePlan {
  int type;
  int row, column;      // the anchor the piece leaves
  int toRow, toColumn;  // the anchor it lands on
};

// The move of the piece anchored at (row, column) whose type snapshot records, or nothing when
// the rules refuse it. No cell outside the 12 x 12 grids is ever read.
std::optional<MovePlan> PlanMove(const Grid& board, const Grid& snapshot, int row, int column,
                                 Direction direction);

// Covers the anchor the piece leaves and every cell it will stand on.
void CoverMoveCells(Grid& board, const MovePlan& plan);

// True when every field cell holds something other than an open cell.
bool FieldCovered(const Grid& board);

// Steps the turn scan on from (curY, curX) to the next anchor of the running type, refreshing
// snapshot and moving to the next type at every pass end. Returns false, with the fields where the
// scan gave up, when no piece can be found.
bool ScanToNextPiece(const Grid& board, Grid& snapshot, int& curX, int& curY, int& turnType);

// A game position without any drawing: what the stage tool searches.
struct Position {
  Grid board{};
  Grid snapshot{};
  int curX = 0;
  int curY = 1;
  int turnType = kMouse;
};

enum class TurnOutcome { NextPiece, Cleared, NoPiece };
enum class MoveOutcome { Refused, NextPiece, Cleared, NoPiece };

// What the game does when the turn passes on: the clear test, then the scan.
TurnOutcome AdvanceTurn(Position& position);
// One whole move of the current piece: start, landing and the turn passing on.
MoveOutcome PlayMove(Position& position, Direction direction);

}  // namespace sofnar
