/*
 * Reads one stage from the stage file, checks that it can be played, and sets the game's grids up
 * for it. LoadStage reads the file, and ReadStageItem takes the nth item and checks both its pair
 * text and, through TurnScanFindsNoPiece, that the turn scan finds a piece. Game state is written
 * only after every check has passed. Every refusal goes through RefuseGameFile.
 */
#include "files/stage_file.h"

#include "app/platform.h"
#include "files/items.h"
#include "files/pair_codec.h"
#include "gfx/game_screen.h"
#include "puzzle/rules.h"

namespace sofnar {

StageItem ReadStageItem(const std::string& text, int n) {
  ItemReader reader(text);
  std::optional<std::string> item;
  // Items are counted from 1. A text of three items asked for stage 5 fails at i = 4: "holds 3
  // stages, stage 5 is missing".
  for (int i = 1; i <= n; ++i) {
    item = reader.NextItem();
    if (!item) {
      return {std::nullopt, "holds " + std::to_string(i - 1) + " stages, stage " +
                                std::to_string(n) + " is missing"};
    }
  }
  const std::string prefix = "stage " + std::to_string(n) + ": ";
  if (const auto fault = CheckCellPairs(*item)) return {std::nullopt, prefix + *fault};
  Position trial;
  StartStageFields(*item, trial.board, trial.snapshot);
  if (TurnScanFindsNoPiece(trial)) {
    return {std::nullopt, prefix + "open cells but no piece to move"};
  }
  return {item, ""};
}

void StartStageFields(const std::string& item, Grid& board, Grid& snapshot) {
  // The board's border cells are set to 1 here, but DecodeCellPairs writes only rows and columns 1
  // to 10. The snapshot's border cells therefore keep whatever they held.
  for (auto& row : board)
    row.fill(1);
  DecodeCellPairs(item, &board, &snapshot);
}

// The turn scan is run on a copy, so a field is judged by the very rule the game will play by.
bool TurnScanFindsNoPiece(Position trial) {
  return AdvanceTurn(trial) == TurnOutcome::NoPiece;
}

void RefuseGameFile(const std::string& message) {
  platform().MessageBox(message);
  // Runs after the message box call returns, so the game is reset only once the player has been
  // told.
  LeaveGameReset("TOUT");
}

bool LoadStage() {
  const std::string path = DataPath("STAGE.STG");
  std::string reason;
  const std::optional<std::string> text = ReadWholeFile(path, reason);
  if (!text) {
    RefuseGameFile(path + ": cannot be read (" + reason + ")");
    return false;
  }
  const StageItem stage = ReadStageItem(*text, game.stage);
  if (!stage.item) {
    RefuseGameFile(path + ": " + stage.fault);
    return false;
  }
  // Game state is touched only here, after the stage item has passed every check.
  game.animStep = 1;
  game.tick = 0;
  game.curX = 0;
  game.curY = 1;
  game.turnType = 2;
  StartStageFields(*stage.item, game.board, game.snapshot);
  game.phase = "CHECK";
  BuildCleanBoardImage();
  return true;
}

}  // namespace sofnar
