#include "app/game_state.h"

#include "gfx/canvas.h"

namespace sofnar {

GameState game;

// The title's group is the game's leaving group with the stage choice reset as well.
void TitleReset() {
  LeaveGameReset("TIN");
  game.stage = 1;
  game.cursorStage = 1;
}

void LeaveGameReset(const std::string& target) {
  game.screen = target;
  game.phase = "";
  game.tick = 0;
  game.paradeFrameStep = 1;
  game.animStep = 6;
  game.scrollPos = 0;
  game.paradeFrame = 0;
}

void ScreenSwitch(const std::string& target) {
  game.screen = target;
  game.tick = 0;
}

void ResetProcessState() {
  game = GameState{};
  ResetCanvas();
}

}  // namespace sofnar
