/*
 * Draws the moving piece once per call, using motionTag and the cursor. The ninth call after
 * StartMove zeroed moveProgress lands the piece: its type goes to the new anchor and NextTurn
 * passes the turn on.
 */
#include "puzzle/move_animation.h"

#include "app/game_state.h"
#include "gfx/canvas.h"
#include "gfx/game_screen.h"
#include "puzzle/pieces.h"

namespace sofnar {

namespace {

// Rounds toward minus infinity, so an offset of -32 gives -1 and the piece lands one extent up or
// left.
int FloorDiv(int a, int b) {
  int q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

}  // namespace

void AnimateMove() {
  const int type = game.motionTag;
  if (!IsPiece(type)) return;
  const PieceSize size = SizeOf(type);
  const PieceImages images = ImagesOf(type);
  const int frameWidth = 32 * (size.width + 1), frameHeight = 32 * (size.height + 1);
  BlitMasked(images.sprite, images.mask, 32 * game.curX - 16 + size.width * game.offX,
             32 * game.curY - 16 + size.height * game.offY, frameWidth * game.tick, 0, frameWidth,
             frameHeight);
  game.moveProgress += 4;
  if (game.moveProgress > 32) {
    // Only the new anchor is written: its other cells were covered when the move started.
    const int row = game.curY + size.height * FloorDiv(game.offY, 32);
    const int column = game.curX + size.width * FloorDiv(game.offX, 32);
    game.board[row][column] = type;
    NextTurn();
  }
}

}  // namespace sofnar
