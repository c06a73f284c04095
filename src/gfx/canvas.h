#pragma once
// The canvas the whole game is drawn on, its two picture slots and the drawing operations.
#include <array>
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

// The part of each canvas row that was written since some moment: one span a row.
struct RowSpans {
  std::array<short, kCanvasHeight> from{}, to{};  // [from, to); empty when from == to

  void Add(int x0, int x1, int y0, int y1);
  void All() { Add(0, kCanvasWidth, 0, kCanvasHeight); }
  void Clear() { from.fill(0), to.fill(0); }
  bool Empty(int y) const { return from[y] == to[y]; }
};

// Where the canvas changed since the last call; the window shows only that much anew.
RowSpans TakeCanvasChanges();

// For code that writes the canvas's pixels itself rather than through the functions above:
// the next SetCanvasPicture copies the whole picture and the window shows the whole canvas.
void CanvasWrittenDirectly();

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
