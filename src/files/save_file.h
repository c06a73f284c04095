#pragma once
#include <optional>
#include <string>

#include "app/game_state.h"

namespace sofnar {

// Writes the running game to STAGE.SAV. A failure keeps the old save and tells the player.
void SaveGame();
// Reads STAGE.SAV and resumes that game with the same piece to move. Refuses a missing or
// malformed save without touching the game or the file; returns whether the game was loaded.
bool LoadSavedGame();

// The three lines of a save, with CRLF line ends.
std::string SaveText(const Grid& board, const Grid& snapshot, int curX, int curY, int stage,
                     int turnType);

struct SavedGame {
  std::string boardItem;
  std::string snapshotItem;
  int storedX = 0;  // curX - 1, as stored
  int curY = 0;
  int stage = 0;
  int turnType = 0;
};
// The save held in a text, checked, or the reason it cannot be loaded.
std::optional<SavedGame> ParseSaveText(const std::string& text, std::string& fault);

}  // namespace sofnar
