#include "screens/title.h"

#include <cmath>

#include "app/game_state.h"
#include "app/platform.h"
#include "gfx/canvas.h"
#include "gfx/catalogue.h"

namespace sofnar {

namespace {

// At each bounce of the frame counter the leader turns with a chance of one in ten.
void Bounce() {
  game.paradeFrameStep = -game.paradeFrameStep;
  const int r = static_cast<int>(std::floor(10 * platform().Rnd()));
  if (r == 5) game.animStep = -game.animStep;
}

void DrawMouse(int x) {
  const Catalogue& p = Pics();
  BlitMasked(p.MOUSE, p.MOUSE_M, x, 300, 64 * game.paradeFrame, 0, 63, 63);
}

}  // namespace

void TitleStep() {
  SetCanvasPicture(Pics().TITLE);
  // The followers walk the leader's own path, 10, 20 and 30 ticks behind.
  game.trailX[30] = game.scrollPos;
  for (int i = 0; i <= 29; ++i)
    game.trailX[i] = game.trailX[i + 1];
  game.scrollPos += game.animStep;
  game.paradeFrame += game.paradeFrameStep;
  if (game.paradeFrame >= 3) Bounce();
  if (game.paradeFrame <= 0) Bounce();
  // A random turn and a wall turn on the same tick cancel each other; that is how it walks.
  if (game.scrollPos >= 430) {
    game.animStep = -game.animStep;
    game.scrollPos = 420;
  }
  if (game.scrollPos <= 0) {
    game.animStep = -game.animStep;
    game.scrollPos = 10;
  }
  DrawMouse(game.trailX[20]);
  DrawMouse(game.trailX[0]);
  DrawMouse(game.trailX[10]);
  DrawMouse(game.scrollPos);
}

}  // namespace sofnar
