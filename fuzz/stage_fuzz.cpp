// Feeds arbitrary text to the stage file reader, as if it were STAGE.STG, and to the pair decoder.
#include <cstddef>
#include <cstdint>
#include <string>

#include "files/pair_codec.h"
#include "files/stage_file.h"
#include "fuzz_common.h"
#include "puzzle/rules.h"

using namespace sofnar;
using namespace sofnar::fuzz;

namespace {

// Whatever the item holds, decoding ends and writes nothing but field cells, the same into both
// grids; cells it does not reach keep what they held.
void DecodeAnything(const std::string& item) {
  auto first = FilledGrid(7);
  auto second = FilledGrid(7);
  DecodeCellPairs(item, first.get(), second.get());
  Check(BorderHolds(*first, 7) && BorderHolds(*second, 7), "decoding wrote outside the field");
  Check(SameField(*first, *second), "the two grids of one decoding differ");
  // Whatever was decoded, its own encoding is read back into the same field.
  const std::string text = EncodeCellPairs(*first);
  Check(!CheckCellPairs(text).has_value(), "an encoded field is not well formed");
  auto again = FilledGrid(9);
  DecodeCellPairs(text, again.get());
  Check(SameField(*first, *again), "encoding then decoding changed the field");
}

// An item the reader accepts writes every one of the 100 cells, so a stage starts alike whatever
// the grids held before, and the turn order has something to stop at.
void CheckAcceptedItem(const std::string& item) {
  Check(!CheckCellPairs(item).has_value(), "the reader accepted a malformed item");
  auto board = FilledGrid(0);
  auto snapshot = FilledGrid(6);
  StartStageFields(item, *board, *snapshot);
  Check(BorderHolds(*board, 1), "the board's border is not covered after a stage start");
  Check(BorderHolds(*snapshot, 6), "a stage start wrote into the snapshot's border");
  Check(SameField(*board, *snapshot), "board and snapshot differ after a stage start");
  auto board2 = FilledGrid(3);
  auto snapshot2 = FilledGrid(0);
  StartStageFields(item, *board2, *snapshot2);
  Check(SameField(*board, *board2), "a stage start depends on what the grids held before");
  Position trial;
  trial.board = *board;
  trial.snapshot = *snapshot;
  Check(AdvanceTurn(trial) != TurnOutcome::NoPiece, "accepted a stage with no piece to move");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (int n = 1; n <= 9; ++n) {
    const StageItem stage = ReadStageItem(text, n);
    if (stage.item) {
      Check(stage.fault.empty(), "an accepted stage carries a fault");
      CheckAcceptedItem(*stage.item);
      DecodeAnything(*stage.item);
    } else {
      Check(!stage.fault.empty(), "a refused stage gives no reason");
    }
  }
  DecodeAnything(text);
  return 0;
}
