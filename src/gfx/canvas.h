#pragma once
// The canvas the whole game is drawn on, its two picture slots and the drawing operations.
#include <functional>

#include "gfx/picture.h"

namespace sofnar {

constexpr int kCanvasWidth = 500;
constexpr int kCanvasHeight = 380;

enum RasterOp { kCopy, SRCAND, SRCINVERT };

// The canvas keeps what is drawn on it across ticks and screens.
extern Picture Pic;
// Cached backgrounds of the game screen; empty until first stored.
extern Picture YOBI;
extern Picture YOBI2;

// Copies the source rectangle to (x, y), scaled to width x height when that differs from the
// source size. Places and sizes are rounded to the nearest pixel; what falls outside the canvas
// is not drawn.
void Blit(const Picture& picture, double x, double y, double width, double height, int sourceX,
          int sourceY, int sourceWidth, int sourceHeight, RasterOp operation = kCopy);
// The same, unscaled.
void Blit(const Picture& picture, double x, double y, int sourceX, int sourceY, int sourceWidth,
          int sourceHeight, RasterOp operation = kCopy);

// The mask with SRCAND, then the sprite with SRCINVERT, from the same rectangle to the same place.
void BlitMasked(const Picture& sprite, const Picture& mask, double x, double y, double width,
                double height, int sourceX, int sourceY, int sourceWidth, int sourceHeight);
void BlitMasked(const Picture& sprite, const Picture& mask, double x, double y, int sourceX,
                int sourceY, int sourceWidth, int sourceHeight);

// ANDs a whole fade mask onto the canvas with its top-left corner at (x, y).
void DrawTransitionMask(const Picture& mask, double x, double y);

// The canvas becomes the picture; an empty slot leaves a black canvas.
void SetCanvasPicture(const Picture& picture);

// The slot receives a copy of the canvas as it is now.
void StoreCanvasImage(Picture& slot);

// A black canvas and empty slots, as at start.
void ResetCanvas();

// Tests watch the blits through this; it is empty in the game.
struct BlitCall {
  const Picture* picture;
  double x, y, width, height;
  int sourceX, sourceY, sourceWidth, sourceHeight;
  RasterOp operation;
};
extern std::function<void(const BlitCall&)> blitObserver;

}  // namespace sofnar
