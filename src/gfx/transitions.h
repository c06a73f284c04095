#pragma once
#include <optional>
#include <utility>

#include "gfx/picture.h"

namespace sofnar {

// The fade mask for each tick of a fade-in, darkest first; nullptr where none is drawn.
const Picture* FadeInTable(int tick);
// Where F is ANDed on each tick of a fade-out; the eight places blacken eight disjoint eighths.
std::optional<std::pair<int, int>> FadeOutOffsets(int tick);

void TitleInStep();
void TitleOutStep();
void SelectOutStep();
void GameInStep();

}  // namespace sofnar
