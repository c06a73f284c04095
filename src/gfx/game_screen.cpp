#include "gfx/game_screen.h"

#include "app/game_state.h"
#include "gfx/canvas.h"
#include "gfx/catalogue.h"
#include "puzzle/move_animation.h"
#include "puzzle/pieces.h"

namespace sofnar {

PieceImages ImagesOf(int type) {
  const Catalogue& p = Pics();
  switch (type) {
    case kCrocodile:
      return {p.WANI, p.WANI_M};
    case kBird:
      return {p.BARD, p.BARD_M};
    case kElephant:
      return {p.ZOU, p.ZOU_M};
    default:
      return {p.MOUSE, p.MOUSE_M};
  }
}

namespace {

void PaintGround(int tile, const Grid* onlyWhereCovered) {
  for (int r = 1; r <= 10; ++r) {
    for (int c = 1; c <= 10; ++c) {
      if (onlyWhereCovered != nullptr && (*onlyWhereCovered)[r][c] <= 0) continue;
      Blit(Pics().JIMEN, 32 * c, 32 * r, 32 * tile, 0, 32, 32);
    }
  }
}

void DrawButtons() {
  const Catalogue& p = Pics();
  const int sx = 64 * game.tick;
  BlitMasked(p.BOT, p.BOT_M, 400, 100, sx, 0, 64, 64);
  BlitMasked(p.BOT, p.BOT_M, 450, 150, sx, 0, 64, 64);
  BlitMasked(p.BOT, p.BOT_M, 400, 200, sx, 0, 64, 64);
  BlitMasked(p.BOT, p.BOT_M, 350, 150, sx, 0, 64, 64);
}

void DrawPieces() {
  for (int r = 1; r <= 10; ++r) {
    for (int c = 1; c <= 10; ++c) {
      const int type = game.board[r][c];
      if (!IsPiece(type)) continue;
      const PieceSize size = SizeOf(type);
      const int w = 32 * (size.width + 1), h = 32 * (size.height + 1);
      const PieceImages images = ImagesOf(type);
      BlitMasked(images.sprite, images.mask, 32 * c - 16, 32 * r - 16, w * game.tick, 0, w, h);
    }
  }
}

void AdvanceFrame() {
  game.tick += game.animStep;
  if (game.tick <= 0 || game.tick >= 3) game.animStep = -game.animStep;
}

}  // namespace

void BuildCleanBoardImage() {
  SetCanvasPicture(Pics().POTI);
  PaintGround(0, nullptr);
  StoreCanvasImage(YOBI2);
}

// The covered ground follows snapshot: cells covered during a pass show as covered from its end.
void BuildCoveredBoardImage() {
  SetCanvasPicture(YOBI2);
  PaintGround(1, &game.snapshot);
  StoreCanvasImage(YOBI);
}

void DrawBoard() {
  SetCanvasPicture(YOBI);
  AdvanceFrame();
  if (game.phase == "CHECK") {
    // NextTurn chooses the first piece and draws the whole screen once more from inside; the
    // pieces and cursor below then go over it a second time, which changes nothing.
    NextTurn();
  } else if (game.phase == "CLICK") {
    DrawButtons();
  }
  DrawPieces();
  if (game.phase == "CLICK") {
    const Catalogue& p = Pics();
    BlitMasked(p.CUR, p.CUR_M, 32 * game.curX - 26, 32 * game.curY - 26, 32 * game.tick, 0, 32, 32);
  }
}

void DrawKeyBar(int band) {
  Blit(Pics().KEY, 0, 0, 0, band, 500, 20, SRCAND);
}

}  // namespace sofnar
