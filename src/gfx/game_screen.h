#pragma once
#include "gfx/picture.h"

namespace sofnar {

// The game background with every cell open, kept in YOBI2.
void BuildCleanBoardImage();
// YOBI2 with the covered ground of snapshot painted, kept in YOBI.
void BuildCoveredBoardImage();
// One frame of the game screen.
void DrawBoard();
// The key bar band (0, 20 or 40 of KEY) ANDed over the top strip.
void DrawKeyBar(int band);

struct PieceImages {
  const Picture& sprite;
  const Picture& mask;
};
// The strip and mask of a piece type (2..5).
PieceImages ImagesOf(int type);

}  // namespace sofnar
