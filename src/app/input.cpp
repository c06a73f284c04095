// Keys and mouse presses turned into commands. Commands only change state; the next tick draws.
#include "app/events.h"
#include "app/game_state.h"
#include "app/platform.h"
#include "files/save_file.h"
#include "puzzle/moves.h"
#include "sound/music.h"

namespace sofnar {

namespace {

void ExitCommand() {
  PlayClick();
  platform().CloseWindow();
}

// Only the values 0 and 1 are toggled; any other value of maximized leaves the window alone.
void MaximizeToggle() {
  if (game.maximized == 0) {
    platform().MaximizeWindow();
    game.maximized = 1;
  } else if (game.maximized == 1) {
    platform().RestoreWindow();
    game.maximized = 0;
  }
}

void StartFromTitle() {
  PlayClick();
  ScreenSwitch("TOUT");
}

void StartFromSelect() {
  PlayClick();
  ScreenSwitch("SELOUT");
}

// Wraps 1 round to 9, then hands the slide to the SEL2 screen with its step counter at 20;
// motionTag keeps the direction.
void StepDown() {
  PlayClick();
  game.cursorStage -= 1;
  if (game.cursorStage == 0) game.cursorStage = 9;
  game.motionTag = kTagDown;
  game.screen = "SEL2";
  game.slideStep = 20;
}

// The mirror of StepDown: the cursor wraps from 9 round to 1.
void StepUp() {
  PlayClick();
  game.cursorStage += 1;
  if (game.cursorStage == 10) game.cursorStage = 1;
  game.motionTag = kTagUp;
  game.screen = "SEL2";
  game.slideStep = 20;
}

// LeaveGameReset does not touch stage, so the 10 set here is still there when the SELOUT screen
// starts.
void LoadCommand() {
  PlayClick();
  game.stage = 10;
  LeaveGameReset("SELOUT");
}

// Keeps the current stage, since the leave-game reset clears only the screen, phase, tick and
// animation counters.
void RetryCommand() {
  PlayClick();
  LeaveGameReset("SELOUT");
}

void TitleCommand() {
  PlayClick();
  TitleReset();
}

void SaveCommand() {
  PlayClick();
  SaveGame();
}

// F1, F4 and F5 act in any phase, but saving and moving act only while the phase is CLICK, so keys
// pressed during a move animation are dropped.
void GameKey(int key) {
  switch (key) {
    case vbKeyF1:
      return LoadCommand();
    case vbKeyF4:
      return RetryCommand();
    case vbKeyF5:
      return TitleCommand();
    default:
      break;
  }
  if (game.phase != "CLICK") return;
  switch (key) {
    case vbKeyF2:
      return SaveCommand();
    case vbKeyUp:
      return MoveUp();
    case vbKeyRight:
      return MoveRight();
    case vbKeyDown:
      return MoveDown();
    case vbKeyLeft:
      return MoveLeft();
    default:
      break;
  }
}

void SelectKey(int key) {
  switch (key) {
    case vbKeyF1:
      return LoadCommand();
    case vbKeyLeft:
      return StepDown();
    case vbKeyRight:
      return StepUp();
    case vbKeySpace:
      return StartFromSelect();
    case vbKeyF5:
      return TitleCommand();
    default:
      break;
  }
}

// The regions are tried in order and the first match wins. In the top strip only load and title
// answer; below it, x < 100 steps down, x > 400 steps up and the middle starts, so a press at (50,
// 100) steps down.
void SelectPress(int x, int y) {
  if (x < 80 && y < 20) return LoadCommand();
  if (x > 250 && x < 310 && y < 20) return TitleCommand();
  if (y > 20 && x < 100) return StepDown();
  if (y > 20 && x > 400) return StepUp();
  if (y > 20) return StartFromSelect();
}

// The direction buttons overlap at their corners: a press there tries the moves in this order,
// each only while no earlier one has started, so one press starts at most one move.
void DirectionPress(int x, int y) {
  if (game.phase == "CLICK" && x > 400 && x < 464 && y > 100 && y < 164) MoveUp();
  if (game.phase == "CLICK" && x > 450 && x < 514 && y > 150 && y < 214) MoveRight();
  if (game.phase == "CLICK" && x > 400 && x < 464 && y > 200 && y < 264) MoveDown();
  if (game.phase == "CLICK" && x > 350 && x < 414 && y > 150 && y < 214) MoveLeft();
}

// The load, title and retry buttons answer in any phase; the save button and the direction buttons
// answer only while the phase is CLICK.
void GamePress(int x, int y) {
  if (x < 80 && y < 20) return LoadCommand();
  if (x > 250 && x < 310 && y < 20) return TitleCommand();
  if (x > 160 && x < 240 && y < 20) return RetryCommand();
  if (game.phase != "CLICK") return;
  if (x > 80 && x < 150 && y < 20) return SaveCommand();
  DirectionPress(x, y);
}

}  // namespace

// F9 and R act on every screen, before the screen is looked at; screens other than TITLE, GAME and
// SEL ignore every other key.
void Form_KeyDown(int KeyCode, int /*Shift*/) {
  if (KeyCode == vbKeyF9) return ExitCommand();
  if (KeyCode == vbKeyR) return MaximizeToggle();
  if (game.screen == "TITLE") {
    if (KeyCode == vbKeySpace) StartFromTitle();
  } else if (game.screen == "GAME") {
    GameKey(KeyCode);
  } else if (game.screen == "SEL") {
    SelectKey(KeyCode);
  }
}

// Comparisons are strict: a press on y = 20 matches no region.
void Pic_MouseDown(int /*Button*/, int /*Shift*/, int X, int Y) {
  // The exit region is tried first on every screen, including the transition screens where nothing
  // else answers.
  if (X > 420 && Y < 20) return ExitCommand();
  if (game.screen == "TITLE") {
    if (Y > 20) StartFromTitle();
  } else if (game.screen == "SEL") {
    SelectPress(X, Y);
  } else if (game.screen == "GAME") {
    GamePress(X, Y);
  }
}

}  // namespace sofnar
