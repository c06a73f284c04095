#pragma once
#include "gfx/picture.h"

namespace sofnar {

constexpr int kFadeMaskWidth = 510;
constexpr int kFadeMaskHeight = 390;

// Fade mask `level` (0 for F, 1..7 for F1..F7): one 8 x 8 tile repeated from the top-left pixel.
Picture MakeFadeMask(int level);

}  // namespace sofnar
