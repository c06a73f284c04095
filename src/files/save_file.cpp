#include "files/save_file.h"

#include <algorithm>

#include "app/platform.h"
#include "files/atomic_write.h"
#include "files/items.h"
#include "files/pair_codec.h"
#include "files/stage_file.h"
#include "gfx/game_screen.h"
#include "puzzle/pieces.h"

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
  bool replacing = false;
  if (!WriteFileAtomically(path, text, reason, &replacing)) {
    platform().MessageBox(path + ": the game could not be saved (" + reason + ")." +
                          (replacing ? " The previous save is kept." : ""));
  }
}

namespace {

// The number's value when it lies in low..high (both small), else why not, quoting the digits as
// they were read.
std::optional<int> InRange(const char* what, const std::string& digits, int low, int high,
                           std::string& fault) {
  const std::size_t first = std::min(digits.find_first_not_of('0'), digits.size());
  // Nine digits cannot overflow an int; anything longer is far out of range anyway.
  if (digits.size() - first <= 9) {
    const int value = digits.size() == first ? 0 : std::stoi(digits.substr(first));
    if (value >= low && value <= high) return value;
  }
  fault = std::string("line 3: ") + what + " " + QuoteAsRead(digits) + " is outside " +
          std::to_string(low) + ".." + std::to_string(high);
  return std::nullopt;
}

}  // namespace

std::optional<SavedGame> ParseSaveText(const std::string& text, std::string& fault) {
  ItemReader reader(text);
  SavedGame saved;
  const std::optional<std::string> line1 = reader.NextItem();
  const std::optional<std::string> line2 = reader.NextItem();
  std::string numbers[4];
  bool complete = line1 && line2;
  for (std::string& n : numbers) {
    if (!complete) break;
    const std::optional<std::string> digits = reader.NextNumber();
    complete = digits.has_value();
    if (digits) n = *digits;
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
  const std::optional<int> storedX = InRange("column", numbers[0], 0, 9, fault);
  if (!storedX) return std::nullopt;
  const std::optional<int> curY = InRange("row", numbers[1], 1, 10, fault);
  if (!curY) return std::nullopt;
  const std::optional<int> stage = InRange("stage", numbers[2], 1, 9, fault);
  if (!stage) return std::nullopt;
  const std::optional<int> type = InRange("piece type", numbers[3], 2, 5, fault);
  if (!type) return std::nullopt;
  Position trial;
  for (auto& row : trial.board)
    row.fill(kCovered);
  DecodeCellPairs(*line1, &trial.board);
  DecodeCellPairs(*line2, &trial.snapshot);
  // The rest of the running pass is found through the snapshot: every piece of the running type
  // still to move must stand on the board as well, or the game would move one that is not there.
  // The game never writes such a save; a damaged one can still be well formed.
  for (int r = *curY; r <= 10; ++r) {
    for (int c = r == *curY ? *storedX + 1 : 1; c <= 10; ++c) {
      if (trial.snapshot[r][c] == *type && trial.board[r][c] != *type) {
        fault = "the piece at row " + std::to_string(r) + ", column " + std::to_string(c) +
                " is missing from the board";
        return std::nullopt;
      }
    }
  }
  trial.curX = *storedX;
  trial.curY = *curY;
  trial.turnType = *type;
  if (TurnScanFindsNoPiece(trial)) {
    fault = "open cells but no piece to move";
    return std::nullopt;
  }
  saved.boardItem = *line1;
  saved.snapshotItem = *line2;
  saved.storedX = *storedX;
  saved.curY = *curY;
  saved.stage = *stage;
  saved.turnType = *type;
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
