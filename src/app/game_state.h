#pragma once
// The one record of the game's state. Every procedure reads and writes its fields by name.
#include <array>
#include <string>

namespace sofnar {

// Rows and columns 0..11; the field is 1..10, the rest a border.
using Grid = std::array<std::array<int, 12>, 12>;

// motionTag carries a piece type code (2..5) on the game screen and one of these letters on the
// select screen; the two uses never meet, so one integer holds both.
constexpr int kTagRest = 'N';
constexpr int kTagDown = 'D';
constexpr int kTagUp = 'U';

struct GameState {
  int maximized = 0;
  std::string screen;
  int tick = 0;
  std::string musicFile;
  bool musicOpen = false;
  int scrollPos = 0;
  int slideStep = 0;
  int paradeFrame = 0;
  int paradeFrameStep = 0;
  int animStep = 0;
  std::array<int, 31> trailX{};
  int turnType = 0;
  int stage = 0;
  int motionTag = 0;
  int cursorStage = 0;
  int moveProgress = 0;
  Grid board{};
  int curX = 0;
  int curY = 0;
  std::string phase;
  Grid snapshot{};
  int offX = 0;
  int offY = 0;
  int savedStage = 0;
};

extern GameState game;

// The three groups of fields that recur; each is applied whole, in this order.
void TitleReset();
void LeaveGameReset(const std::string& target);
void ScreenSwitch(const std::string& target);

// Gives the process a fresh record, a black canvas and empty picture slots (before Form_Load).
void ResetProcessState();

}  // namespace sofnar
