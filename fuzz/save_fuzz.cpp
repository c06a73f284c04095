// Feeds arbitrary text to the save reader, as if it were STAGE.SAV. A save it accepts must come
// back unchanged through a save and a second load.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "files/pair_codec.h"
#include "files/save_file.h"
#include "fuzz_common.h"
#include "puzzle/rules.h"

using namespace sofnar;
using namespace sofnar::fuzz;

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// The lines of a text, cut at CRLF, LF or CR; a line end at the very end starts no new line.
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      lines.push_back(line);
      line.clear();
    } else {
      line += text[i];
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// A line without the blanks around it and with every run of blanks inside made one space.
std::string Tidy(const std::string& line) {
  std::string out;
  bool gap = false;
  for (char c : line) {
    if (IsBlank(c)) {
      gap = !out.empty();
    } else {
      if (gap) out += ' ';
      gap = false;
      out += c;
    }
  }
  return out;
}

// The text as the game would have written it, when it differs from that only in blanks and line
// ends: three lines, grid lines already in their shortest pairs, numbers without leading zeros.
// Anything else (commas, quotes, more lines, runs cut short) has no single written form.
std::optional<std::string> WrittenForm(const std::string& text, const Grid& board,
                                       const Grid& snapshot, const SavedGame& saved) {
  if (text.find_first_of(",\"") != std::string::npos) return std::nullopt;
  const std::vector<std::string> lines = LinesOf(text);
  if (lines.size() != 3) return std::nullopt;
  const std::string numbers = std::to_string(saved.storedX) + " " + std::to_string(saved.curY) +
                              " " + std::to_string(saved.stage) + " " +
                              std::to_string(saved.turnType);
  if (Tidy(lines[0]) != EncodeCellPairs(board) || Tidy(lines[1]) != EncodeCellPairs(snapshot) ||
      Tidy(lines[2]) != numbers) {
    return std::nullopt;
  }
  return Tidy(lines[0]) + "\r\n" + Tidy(lines[1]) + "\r\n" + Tidy(lines[2]) + "\r\n";
}

struct Decoded {
  std::unique_ptr<Grid> board = FilledGrid(1);
  std::unique_ptr<Grid> snapshot = FilledGrid(0);
};

// Decodes the two grid lines as the saved-game load does: board over a covered grid, snapshot
// over whatever it held, its border left alone.
Decoded Decode(const SavedGame& saved) {
  Decoded d;
  DecodeCellPairs(saved.boardItem, d.board.get());
  DecodeCellPairs(saved.snapshotItem, d.snapshot.get());
  Check(BorderHolds(*d.board, 1) && BorderHolds(*d.snapshot, 0), "decoding wrote a border cell");
  return d;
}

void CheckAccepted(const std::string& text, const SavedGame& saved) {
  Check(saved.storedX >= 0 && saved.storedX <= 9 && saved.curY >= 1 && saved.curY <= 10 &&
            saved.stage >= 1 && saved.stage <= 9 && saved.turnType >= 2 && saved.turnType <= 5,
        "an accepted save holds a number out of range");
  Check(!CheckCellPairs(saved.boardItem) && !CheckCellPairs(saved.snapshotItem),
        "an accepted save holds a malformed grid line");
  const Decoded first = Decode(saved);
  Position trial;
  trial.board = *first.board;
  trial.snapshot = *first.snapshot;
  trial.curX = saved.storedX;
  trial.curY = saved.curY;
  trial.turnType = saved.turnType;
  Check(AdvanceTurn(trial) != TurnOutcome::NoPiece,
        "accepted a save the turn can never go on from");

  const std::string written = SaveText(*first.board, *first.snapshot, saved.storedX + 1, saved.curY,
                                       saved.stage, saved.turnType);
  std::string fault;
  const std::optional<SavedGame> again = ParseSaveText(written, fault);
  Check(again.has_value(), "a save written from an accepted save is refused");
  Check(again->storedX == saved.storedX && again->curY == saved.curY &&
            again->stage == saved.stage && again->turnType == saved.turnType,
        "the numbers changed through a save and a load");
  const Decoded second = Decode(*again);
  Check(SameField(*first.board, *second.board) && SameField(*first.snapshot, *second.snapshot),
        "the grids changed through a save and a load");
  Check(SaveText(*second.board, *second.snapshot, again->storedX + 1, again->curY, again->stage,
                 again->turnType) == written,
        "saving a loaded save gave a different text");

  if (const auto form = WrittenForm(text, *first.board, *first.snapshot, saved)) {
    Check(*form == written, "a save differing only in blanks and line ends saved differently");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string fault;
  const std::optional<SavedGame> saved = ParseSaveText(text, fault);
  if (saved) {
    CheckAccepted(text, *saved);
  } else {
    Check(!fault.empty(), "a refused save gives no reason");
  }
  return 0;
}
