#include "gfx/canvas.h"

#include <algorithm>
#include <cmath>

namespace sofnar {

Picture Pic = MakePicture("Pic", kCanvasWidth, kCanvasHeight);
Picture YOBI{"YOBI", 0, 0, {}};
Picture YOBI2{"YOBI2", 0, 0, {}};
std::function<void(const BlitCall&)> blitObserver;

Picture MakePicture(std::string name, int width, int height, Pixel fill) {
  Picture p;
  p.name = std::move(name);
  p.width = width;
  p.height = height;
  p.pixels.assign(static_cast<std::size_t>(width) * height, fill);
  return p;
}

namespace {

int RoundToPixel(double v) {
  return static_cast<int>(std::floor(v + 0.5));
}

template <RasterOp Op>
void CombineRow(Pixel* dst, const Pixel* src, int n) {
  for (int i = 0; i < n; ++i) {
    if constexpr (Op == kCopy) dst[i] = src[i];
    if constexpr (Op == SRCAND) dst[i] &= src[i];
    if constexpr (Op == SRCINVERT) dst[i] ^= src[i];
  }
}

template <RasterOp Op>
void CombinePixel(Pixel& dst, Pixel src) {
  if constexpr (Op == kCopy) dst = src;
  if constexpr (Op == SRCAND) dst &= src;
  if constexpr (Op == SRCINVERT) dst ^= src;
}

template <RasterOp Op>
void BlitUnscaled(const Picture& pic, int dx, int dy, int sx, int sy, int w, int h) {
  // Clip against the source picture first, then against the canvas.
  if (sx < 0) {
    dx -= sx;
    w += sx;
    sx = 0;
  }
  if (sy < 0) {
    dy -= sy;
    h += sy;
    sy = 0;
  }
  w = std::min(w, pic.width - sx);
  h = std::min(h, pic.height - sy);
  if (dx < 0) {
    sx -= dx;
    w += dx;
    dx = 0;
  }
  if (dy < 0) {
    sy -= dy;
    h += dy;
    dy = 0;
  }
  w = std::min(w, kCanvasWidth - dx);
  h = std::min(h, kCanvasHeight - dy);
  if (w <= 0 || h <= 0) return;
  for (int row = 0; row < h; ++row) {
    CombineRow<Op>(&Pic.at(dx, dy + row), &pic.at(sx, sy + row), w);
  }
}

// Nearest sampling: each destination pixel takes the source pixel under its centre.
template <RasterOp Op>
void BlitScaled(const Picture& pic, int dx, int dy, int dw, int dh, int sx, int sy, int sw,
                int sh) {
  const int x0 = std::max(dx, 0), x1 = std::min(dx + dw, kCanvasWidth);
  const int y0 = std::max(dy, 0), y1 = std::min(dy + dh, kCanvasHeight);
  for (int y = y0; y < y1; ++y) {
    const long long iy = y - dy;
    const int srcY =
        std::clamp(sy + static_cast<int>((2 * iy + 1) * sh / (2LL * dh)), 0, pic.height - 1);
    Pixel* dst = &Pic.at(0, y);
    for (int x = x0; x < x1; ++x) {
      const long long ix = x - dx;
      const int srcX =
          std::clamp(sx + static_cast<int>((2 * ix + 1) * sw / (2LL * dw)), 0, pic.width - 1);
      CombinePixel<Op>(dst[x], pic.at(srcX, srcY));
    }
  }
}

template <RasterOp Op>
void BlitWith(const Picture& pic, int dx, int dy, int dw, int dh, int sx, int sy, int sw, int sh) {
  if (dw == sw && dh == sh) {
    BlitUnscaled<Op>(pic, dx, dy, sx, sy, sw, sh);
  } else if (dw > 0 && dh > 0 && sw > 0 && sh > 0) {
    BlitScaled<Op>(pic, dx, dy, dw, dh, sx, sy, sw, sh);
  }
}

}  // namespace

void Blit(const Picture& picture, double x, double y, double width, double height, int sourceX,
          int sourceY, int sourceWidth, int sourceHeight, RasterOp operation) {
  if (blitObserver) {
    blitObserver(BlitCall{&picture, x, y, width, height, sourceX, sourceY, sourceWidth,
                          sourceHeight, operation});
  }
  if (picture.empty()) return;
  const int dx = RoundToPixel(x), dy = RoundToPixel(y);
  const int dw = RoundToPixel(width), dh = RoundToPixel(height);
  switch (operation) {
    case kCopy:
      BlitWith<kCopy>(picture, dx, dy, dw, dh, sourceX, sourceY, sourceWidth, sourceHeight);
      break;
    case SRCAND:
      BlitWith<SRCAND>(picture, dx, dy, dw, dh, sourceX, sourceY, sourceWidth, sourceHeight);
      break;
    case SRCINVERT:
      BlitWith<SRCINVERT>(picture, dx, dy, dw, dh, sourceX, sourceY, sourceWidth, sourceHeight);
      break;
  }
}

void Blit(const Picture& picture, double x, double y, int sourceX, int sourceY, int sourceWidth,
          int sourceHeight, RasterOp operation) {
  Blit(picture, x, y, sourceWidth, sourceHeight, sourceX, sourceY, sourceWidth, sourceHeight,
       operation);
}

void BlitMasked(const Picture& sprite, const Picture& mask, double x, double y, double width,
                double height, int sourceX, int sourceY, int sourceWidth, int sourceHeight) {
  Blit(mask, x, y, width, height, sourceX, sourceY, sourceWidth, sourceHeight, SRCAND);
  Blit(sprite, x, y, width, height, sourceX, sourceY, sourceWidth, sourceHeight, SRCINVERT);
}

void BlitMasked(const Picture& sprite, const Picture& mask, double x, double y, int sourceX,
                int sourceY, int sourceWidth, int sourceHeight) {
  BlitMasked(sprite, mask, x, y, sourceWidth, sourceHeight, sourceX, sourceY, sourceWidth,
             sourceHeight);
}

void DrawTransitionMask(const Picture& mask, double x, double y) {
  Blit(mask, x, y, 0, 0, mask.width, mask.height, SRCAND);
}

void SetCanvasPicture(const Picture& picture) {
  if (picture.width == kCanvasWidth && picture.height == kCanvasHeight) {
    Pic.pixels = picture.pixels;
    return;
  }
  std::fill(Pic.pixels.begin(), Pic.pixels.end(), kBlack);
  Blit(picture, 0, 0, 0, 0, picture.width, picture.height);
}

void StoreCanvasImage(Picture& slot) {
  const std::string name = slot.name;
  slot = Pic;
  slot.name = name;
}

void ResetCanvas() {
  Pic = MakePicture("Pic", kCanvasWidth, kCanvasHeight);
  YOBI = Picture{"YOBI", 0, 0, {}};
  YOBI2 = Picture{"YOBI2", 0, 0, {}};
}

}  // namespace sofnar
