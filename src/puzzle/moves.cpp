#include "puzzle/moves.h"

#include "app/game_state.h"
#include "puzzle/rules.h"

namespace sofnar {

namespace {

void StartMove(Direction direction, const char* phase) {
  const std::optional<MovePlan> plan =
      PlanMove(game.board, game.snapshot, game.curY, game.curX, direction);
  if (!plan) return;
  game.phase = phase;
  // While it slides the piece has no code anywhere in board; the landing writes its new anchor.
  CoverMoveCells(game.board, *plan);
  game.moveProgress = 0;
  game.motionTag = plan->type;
}

}  // namespace

void MoveUp() {
  StartMove(Direction::Up, "UP");
}
void MoveDown() {
  StartMove(Direction::Down, "DOWN");
}
void MoveLeft() {
  StartMove(Direction::Left, "LEFT");
}
void MoveRight() {
  StartMove(Direction::Right, "RIGHT");
}

}  // namespace sofnar
