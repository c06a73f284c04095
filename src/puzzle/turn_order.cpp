#include <cstdio>

#include "app/game_state.h"
#include "gfx/game_screen.h"
#include "puzzle/move_animation.h"
#include "puzzle/rules.h"

namespace sofnar {

void NextTurn() {
  if (FieldCovered(game.board)) {
    LeaveGameReset("TOUT");
    return;
  }
  if (!ScanToNextPiece(game.board, game.snapshot, game.curX, game.curY, game.turnType)) {
    // The loaders refuse fields without a piece, so this only guards against running forever.
    std::fprintf(stderr, "Sofnar: no piece left to move; the stage ends\n");
    LeaveGameReset("TOUT");
    return;
  }
  game.phase = "CLICK";
  BuildCoveredBoardImage();
  DrawBoard();
}

}  // namespace sofnar
