#pragma once
// Checks of a stage layout that the game's reader leaves to the stage's author.
#include <optional>
#include <string>
#include <vector>

#include "app/game_state.h"

namespace sofnar::stage {

struct Finding {
  int row = 0, column = 0;  // the cell it concerns; 0, 0 for the stage as a whole
  std::string text;
  bool note = false;  // a note is worth knowing but does not stop the stage from being played
};

// Pieces that reach outside the field, cells of a piece that are not covered ground, pieces that
// overlap, a field without any piece; notes for cells that hold no piece code (6 to 9, or a
// character that is not a digit) and for a stage that is cleared before its first move.
std::vector<Finding> CheckLayout(const std::string& item);

// The field as ten rows of ten characters: '.' open, '#' covered, 'M' mouse, 'C' crocodile,
// 'B' bird, 'E' elephant anchors, and the other cells of a piece in lower case.
std::vector<std::string> DrawField(const Grid& board);

// The field drawn that way read back, every cell of a piece other than its anchor covered ('#' is
// read the same as a lower-case piece letter). Nothing, with the reason, when the drawing is not
// ten rows of ten known characters.
std::optional<Grid> ReadField(const std::vector<std::string>& rows, std::string& fault);

}  // namespace sofnar::stage
