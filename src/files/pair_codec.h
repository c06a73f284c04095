#pragma once
// A field of 100 cells as digit pairs: a cell code, then how many cells (1..9) take it, in
// reading order.
#include <optional>
#include <string>
#include <string_view>

#include "app/game_state.h"

namespace sofnar {

// Decodes into the field cells of the grids given (second may be null). Always ends and never
// writes outside the 12 x 12 grids, whatever the item holds.
void DecodeCellPairs(const std::string& item, Grid* first, Grid* second = nullptr);

// The pair text of the 100 field cells of the grid.
std::string EncodeCellPairs(const Grid& grid);

// Why the item is not a well-formed field, or nothing when it is: even length, every count a
// digit 1..9, and the counts adding up to exactly 100. A non-digit code is allowed (an open cell).
std::optional<std::string> CheckCellPairs(std::string_view item);

}  // namespace sofnar
