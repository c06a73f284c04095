#pragma once
#include <optional>
#include <string>

#include "app/game_state.h"
#include "puzzle/rules.h"

namespace sofnar {

// Reads stage `stage` from STAGE.STG into both grids and starts it. Refuses a missing or malformed
// stage without touching the game (the player is told and sent back to the select screen);
// returns whether the stage was loaded.
bool LoadStage();

// The item of stage n (1..9) of a stage file's text, checked as the game reads it, or the reason
// it cannot be played ("stage 4: the counts add up to 98, not 100").
struct StageItem {
  std::optional<std::string> item;
  std::string fault;
};
StageItem ReadStageItem(const std::string& text, int n);

// A fresh start of the stage in the item: every cell from the item, the scan before (1, 1).
void StartStageFields(const std::string& item, Grid& board, Grid& snapshot);

// Whether the turn would never find a piece to move from this position: open cells are left but
// the scan, run on a copy, stops nowhere.
bool TurnScanFindsNoPiece(Position trial);

// Reports a refused stage or save file and sends the game back to the select screen.
void RefuseGameFile(const std::string& message);

}  // namespace sofnar
