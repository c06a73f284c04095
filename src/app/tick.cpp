// The load, unload and tick handlers: one tick is one call of Timer1_Timer.
#include "app/events.h"
#include "app/game_state.h"
#include "app/platform.h"
#include "gfx/canvas.h"
#include "gfx/catalogue.h"
#include "gfx/game_screen.h"
#include "gfx/transitions.h"
#include "puzzle/move_animation.h"
#include "screens/select.h"
#include "screens/title.h"
#include "sound/music.h"

namespace sofnar {

// MusicControl(1) runs before the program ends. The Cancel flag is never set, so closing the
// window is never refused.
void Form_Load() {
  platform().Randomize();
  TitleReset();
  game.maximized = 0;
}

void Form_Unload(int& /*Cancel*/) {
  MusicControl(1);
  platform().EndProgram();
}

namespace {

// Each tick runs the step of the current screen only; a screen name not listed here draws nothing.
// Only GAME, SEL, SEL2 and TITLE draw the key bar, after their step.
void RunScreenStep() {
  const std::string& s = game.screen;
  if (s == "GAME") {
    DrawBoard();
    DrawKeyBar(40);
  } else if (s == "GAMEIN") {
    GameInStep();
  } else if (s == "SELOUT") {
    SelectOutStep();
  } else if (s == "SEL2" || s == "SEL") {
    SelectStep();
    DrawKeyBar(20);
  } else if (s == "SELIN") {
    SelectInStep();
  } else if (s == "TIN") {
    // The title picture is set again every tick. Setting the same picture copies back only what
    // the last tick drew over it.
    SetCanvasPicture(Pics().TITLE);
    TitleInStep();
  } else if (s == "TOUT") {
    TitleOutStep();
  } else if (s == "TITLE") {
    TitleStep();
    DrawKeyBar(0);
  }
}

// Guarded by phase alone: the step above may already have left the game screen.
void RunMoveSection() {
  const std::string& p = game.phase;
  // The phase sets the offsets before AnimateMove: UP with moveProgress 6 gives offX 0 and offY
  // -6. Any other phase returns with the offsets unchanged.
  if (p == "UP") {
    game.offX = 0;
    game.offY = -game.moveProgress;
  } else if (p == "RIGHT") {
    game.offX = game.moveProgress;
    game.offY = 0;
  } else if (p == "DOWN") {
    game.offX = 0;
    game.offY = game.moveProgress;
  } else if (p == "LEFT") {
    game.offX = -game.moveProgress;
    game.offY = 0;
  } else {
    return;
  }
  AnimateMove();
}

}  // namespace

void Timer1_Timer() {
  MusicControl(2);
  RunScreenStep();
  RunMoveSection();
}

}  // namespace sofnar
