/*
 * Draws the stage-select screen each tick: a tiled background that scrolls 5 pixels a tick and
 * wraps at 200, a fade-in that ends by switching to "SEL", and the stage number at rest or
 * sliding. The steps share scrollPos, stage, cursorStage, slideStep and motionTag through game.
 */
#include "screens/select.h"

#include "app/game_state.h"
#include "gfx/canvas.h"
#include "gfx/catalogue.h"
#include "gfx/transitions.h"

namespace sofnar {

void DrawSelectBackground() {
  for (int i = -1; i <= 2; ++i) {
    for (int j = -1; j <= 1; ++j) {
      Blit(Pics().HAIKEI, game.scrollPos + 200 * i, game.scrollPos + 200 * j, 0, 0, 200, 200);
    }
  }
  game.scrollPos += 5;
  if (game.scrollPos == 200) game.scrollPos = 0;
}

void SelectInStep() {
  DrawSelectBackground();
  if (game.stage == 10) {
    game.stage = 1;
    game.cursorStage = 1;
  }
  // On the call where tick is 9 the fade-in ends, at rest on "SEL"; earlier calls draw
  // FadeInTable's mask for their tick when there is one.
  if (game.tick == 9) {
    game.motionTag = kTagRest;
    game.screen = "SEL";
    return;
  }
  if (const Picture* mask = FadeInTable(game.tick)) DrawTransitionMask(*mask, 0, 0);
  game.tick += 1;
}

namespace {

// scrollPos changes parity every tick, so the word PUSH jumps from one arrow to the other.
void DrawArrows() {
  const Catalogue& p = Pics();
  const bool even = game.scrollPos % 2 == 0;
  BlitMasked(p.SEL2, p.SEL2_M, 0, 140, even ? 0 : 64, 0, 64, 200);
  BlitMasked(p.SEL2, p.SEL2_M, 420, 140, even ? 128 : 192, 0, 64, 200);
}

void DrawNumber(int n, double x, double width) {
  const Catalogue& p = Pics();
  BlitMasked(p.NUMBER, p.NUMBER_M, x, 220, width, 64, 64 * (n - 1), 0, 64, 64);
}

void DrawSlide() {
  // slideStep runs 0, 50, 100, 150, so w is 0, 16, 32, 48: one number narrows as the other widens
  // within the 64-pixel slot, and at 200 cursorStage becomes the stage.
  const double w = 0.32 * game.slideStep;
  if (game.motionTag == kTagDown) {
    DrawNumber(game.stage, 355 + w, 64 - w);
    DrawNumber(game.cursorStage, 355, w);
  } else {
    DrawNumber(game.stage, 355, 64 - w);
    DrawNumber(game.cursorStage, 419 - w, w);
  }
  game.slideStep += 50;
  if (game.slideStep >= 200) {
    game.motionTag = kTagRest;
    game.screen = "SEL";
    game.stage = game.cursorStage;
    game.slideStep = 0;
  }
}

}  // namespace

void SelectStep() {
  const Catalogue& p = Pics();
  DrawSelectBackground();
  BlitMasked(p.SELE, p.SEL_M, 20, 20, 0, 0, 439, 108);
  DrawArrows();
  if (game.motionTag == kTagRest) {
    BlitMasked(p.STAGE, p.STAGE_M, 150, 100, 0, 0, 200, 200);
    DrawNumber(game.stage, 355, 64);
  } else if (game.motionTag == kTagDown || game.motionTag == kTagUp) {
    BlitMasked(p.STAGE, p.STAGE_M, 150, 100, 0, 0, 200, 200);
    DrawSlide();
  }
}

}  // namespace sofnar
