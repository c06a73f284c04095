#include "files/save_file.h"

#include "app/platform.h"
#include "files/atomic_write.h"
#include "files/items.h"
#include "files/pair_codec.h"
#include "files/stage_file.h"
#include "gfx/game_screen.h"

namespace sofnar {

std::string SaveText(const Grid& board, const Grid& snapshot, int curX, int curY, int stage,
                     int turnType) {
  return EncodeCellPairs(board) + "\r\n" + EncodeCellPairs(snapshot) + "\r\n" +
         std::to_string(curX - 1) + " " + std::to_string(curY) + " " + std::to_string(stage) + " " +
         std::to_string(turnType) + "\r\n";
}

void SaveGame() {
  const std::string text =
      SaveText(game.board, game.snapshot, game.curX, game.curY, game.stage, game.turnType);
  const std::string path = SavePath();
  std::string reason;
  if (!WriteFileAtomically(path, text, reason)) {
    platform().MessageBox(path + ": the game could not be saved (" + reason +
                          "). The previous save is kept.");
  }
}

namespace {

std::optional<std::string> CheckRange(const char* what, long value, long low, long high) {
  if (value >= low && value <= high) return std::nullopt;
  return std::string("line 3: ") + what + " " + std::to_string(value) + " is outside " +
         std::to_string(low) + ".." + std::to_string(high);
}

}  // namespace

std::optional<SavedGame> ParseSaveText(const std::string& text, std::string& fault) {
  ItemReader reader(text);
  SavedGame saved;
  const std::optional<std::string> line1 = reader.NextItem();
  const std::optional<std::string> line2 = reader.NextItem();
  long numbers[4] = {};
  bool complete = line1 && line2;
  for (long& n : numbers) {
    if (!complete) break;
    const std::optional<long> value = reader.NextNumber();
    complete = value.has_value();
    if (value) n = *value;
  }
  if (!line1 || !line2) {
    fault = "fewer than three lines";
    return std::nullopt;
  }
  if (const auto bad = CheckCellPairs(*line1)) {
    fault = "line 1: " + *bad;
    return std::nullopt;
  }
  if (const auto bad = CheckCellPairs(*line2)) {
    fault = "line 2: " + *bad;
    return std::nullopt;
  }
  if (!complete) {
    fault = "line 3 does not hold four whole numbers";
    return std::nullopt;
  }
  for (const auto& bad :
       {CheckRange("column", numbers[0], 0, 9), CheckRange("row", numbers[1], 1, 10),
        CheckRange("stage", numbers[2], 1, 9), CheckRange("piece type", numbers[3], 2, 5)}) {
    if (bad) {
      fault = *bad;
      return std::nullopt;
    }
  }
  Grid board{}, snapshot{};
  DecodeCellPairs(*line1, &board);
  DecodeCellPairs(*line2, &snapshot);
  if (OpenCellsButNoPiece(board, snapshot)) {
    fault = "open cells but no piece to move";
    return std::nullopt;
  }
  // The rest of the running pass is found through the snapshot: every piece of the running type
  // still to move must stand on the board as well, or the game would move one that is not there.
  // The game never writes such a save; a damaged one can still be well formed.
  const int type = static_cast<int>(numbers[3]);
  for (int r = static_cast<int>(numbers[1]); r <= 10; ++r) {
    for (int c = r == numbers[1] ? static_cast<int>(numbers[0]) + 1 : 1; c <= 10; ++c) {
      if (snapshot[r][c] == type && board[r][c] != type) {
        fault = "the piece at row " + std::to_string(r) + ", column " + std::to_string(c) +
                " is missing from the board";
        return std::nullopt;
      }
    }
  }
  saved.boardItem = *line1;
  saved.snapshotItem = *line2;
  saved.storedX = static_cast<int>(numbers[0]);
  saved.curY = static_cast<int>(numbers[1]);
  saved.stage = static_cast<int>(numbers[2]);
  saved.turnType = static_cast<int>(numbers[3]);
  return saved;
}

bool LoadSavedGame() {
  const std::string path = SavePath();
  std::string reason;
  bool missing = false;
  const std::optional<std::string> text = ReadWholeFile(path, reason, &missing);
  if (!text) {
    RefuseGameFile(missing ? path + ": no saved game yet"
                           : path + ": cannot be read (" + reason + ")");
    return false;
  }
  std::string fault;
  const std::optional<SavedGame> saved = ParseSaveText(*text, fault);
  if (!saved) {
    RefuseGameFile(path + ": " + fault);
    return false;
  }
  game.animStep = 1;
  game.tick = 0;
  for (auto& row : game.board)
    row.fill(1);
  DecodeCellPairs(saved->boardItem, &game.board);
  DecodeCellPairs(saved->snapshotItem, &game.snapshot);
  // The scan steps on before it tests, so the stored column one short finds the saved piece.
  game.curX = saved->storedX;
  game.curY = saved->curY;
  game.savedStage = saved->stage;
  game.turnType = saved->turnType;
  game.stage = game.savedStage;
  game.phase = "CHECK";
  BuildCleanBoardImage();
  return true;
}

}  // namespace sofnar
