#include "puzzle/rules.h"

namespace sofnar {

namespace {

struct Step {
  int dRow, dColumn;
};

Step StepOf(Direction d) {
  switch (d) {
    case Direction::Up:
      return {-1, 0};
    case Direction::Down:
      return {1, 0};
    case Direction::Left:
      return {0, -1};
    default:
      return {0, 1};
  }
}

// The edge tests come before any cell is read, so the destination test stays inside the grids.
bool AtEdge(int row, int column, Direction d, int extent) {
  switch (d) {
    case Direction::Up:
      return row <= extent;
    case Direction::Down:
      return row >= 11 - extent;
    case Direction::Left:
      return column <= extent;
    default:
      return column >= 11 - extent;
  }
}

}  // namespace

std::optional<MovePlan> PlanMove(const Grid& board, const Grid& snapshot, int row, int column,
                                 Direction direction) {
  if (row < 1 || row > 10 || column < 1 || column > 10) return std::nullopt;
  if (AtEdge(row, column, direction, 1)) return std::nullopt;
  const int type = snapshot[row][column];
  if (!IsPiece(type)) return std::nullopt;
  const PieceSize size = SizeOf(type);
  const Step step = StepOf(direction);
  const int extent = step.dRow != 0 ? size.height : size.width;
  if (extent == 2 && AtEdge(row, column, direction, 2)) return std::nullopt;
  const MovePlan plan{type, row, column, row + step.dRow * size.height,
                      column + step.dColumn * size.width};
  // A destination that still reaches the border is refused by the border's covered cells.
  for (int r = plan.toRow; r < plan.toRow + size.height; ++r) {
    for (int c = plan.toColumn; c < plan.toColumn + size.width; ++c) {
      if (board[r][c] != kOpen) return std::nullopt;
    }
  }
  return plan;
}

void CoverMoveCells(Grid& board, const MovePlan& plan) {
  const PieceSize size = SizeOf(plan.type);
  board[plan.row][plan.column] = kCovered;
  for (int r = plan.toRow; r < plan.toRow + size.height; ++r) {
    for (int c = plan.toColumn; c < plan.toColumn + size.width; ++c)
      board[r][c] = kCovered;
  }
}

bool FieldCovered(const Grid& board) {
  int covered = 0;
  for (int r = 1; r <= 10; ++r) {
    for (int c = 1; c <= 10; ++c) {
      if (board[r][c] > 0) ++covered;
    }
  }
  return covered == 100;
}

bool ScanToNextPiece(const Grid& board, Grid& snapshot, int& curX, int& curY, int& turnType) {
  // After one refresh the snapshot no longer changes, so a sweep through all four types without a
  // match means there is no piece to find.
  int passEnds = 0;
  do {
    curX += 1;
    if (curX == 11) {
      curX = 0;
      curY += 1;
      if (curY == 11) {
        if (++passEnds > 5) return false;
        turnType += 1;
        for (int r = 1; r <= 10; ++r) {
          for (int c = 1; c <= 10; ++c)
            snapshot[r][c] = board[r][c];
        }
        curX = 1;
        curY = 1;
        if (turnType == 6) turnType = 2;
      }
    }
    // A row or column outside the grids can only come from a bad save, which the loader refuses.
    if (curY < 0 || curY > 11 || curX < 0 || curX > 11) return false;
  } while (snapshot[curY][curX] != turnType);
  return true;
}

TurnOutcome AdvanceTurn(Position& p) {
  if (FieldCovered(p.board)) return TurnOutcome::Cleared;
  if (!ScanToNextPiece(p.board, p.snapshot, p.curX, p.curY, p.turnType)) {
    return TurnOutcome::NoPiece;
  }
  return TurnOutcome::NextPiece;
}

MoveOutcome PlayMove(Position& p, Direction direction) {
  const std::optional<MovePlan> plan = PlanMove(p.board, p.snapshot, p.curY, p.curX, direction);
  if (!plan) return MoveOutcome::Refused;
  CoverMoveCells(p.board, *plan);
  p.board[plan->toRow][plan->toColumn] = plan->type;
  switch (AdvanceTurn(p)) {
    case TurnOutcome::Cleared:
      return MoveOutcome::Cleared;
    case TurnOutcome::NoPiece:
      return MoveOutcome::NoPiece;
    default:
      return MoveOutcome::NextPiece;
  }
}

}  // namespace sofnar
