#include "gfx/canvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "gfx/catalogue.h"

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

// A background set with SetCanvasPicture that stays as it is while the canvas is drawn over: a
// picture of the catalogue, or one of the two slots until it is stored into again. When the same
// one is set again, only what was drawn over it since is copied back.
const Picture* background = nullptr;
RowSpans overBackground;  // written since the background was set
RowSpans changes;         // written since the window last took the changes

void Written(int x0, int x1, int y0, int y1) {
  overBackground.Add(x0, x1, y0, y1);
  changes.Add(x0, x1, y0, y1);
}

// The catalogue's pictures never change once decoded.
bool InCatalogue(const Picture& picture) {
  const auto* first = reinterpret_cast<const char*>(&Pics());
  const auto* at = reinterpret_cast<const char*>(&picture);
  return std::less_equal<>()(first, at) && std::less<>()(at, first + sizeof(Catalogue));
}

bool StaysAsItIs(const Picture& picture) {
  return &picture == &YOBI || &picture == &YOBI2 || InCatalogue(picture);
}

int RoundToPixel(double v) {
  return static_cast<int>(std::floor(v + 0.5));
}

template <RasterOp Op>
void CombinePixel(Pixel& dst, Pixel src) {
  if constexpr (Op == kCopy) dst = src;
  if constexpr (Op == SRCAND) dst &= src;
  if constexpr (Op == SRCINVERT) dst ^= src;
}

// A destination rectangle on the canvas and where its top-left pixel comes from.
struct Span {
  int dx, dy, w, h, sx, sy;
};

// Clips an unscaled copy against the source picture first, then against the canvas.
bool ClipUnscaled(int picWidth, int picHeight, Span& s) {
  if (s.sx < 0) {
    s.dx -= s.sx;
    s.w += s.sx;
    s.sx = 0;
  }
  if (s.sy < 0) {
    s.dy -= s.sy;
    s.h += s.sy;
    s.sy = 0;
  }
  s.w = std::min(s.w, picWidth - s.sx);
  s.h = std::min(s.h, picHeight - s.sy);
  if (s.dx < 0) {
    s.sx -= s.dx;
    s.w += s.dx;
    s.dx = 0;
  }
  if (s.dy < 0) {
    s.sy -= s.dy;
    s.h += s.dy;
    s.dy = 0;
  }
  s.w = std::min(s.w, kCanvasWidth - s.dx);
  s.h = std::min(s.h, kCanvasHeight - s.dy);
  return s.w > 0 && s.h > 0;
}

// Calls rowOp(destination row, source row, source column, length) for every row of an
// unscaled blit, or op(destination pixel, index of its source pixel) for every pixel of a scaled
// one (nearest sampling: each destination pixel takes the source pixel under its centre). The
// source columns of a scaled blit are worked out once, not once per row.
template <class PixelOp, class RowOp>
void ForEachPixel(int picWidth, int picHeight, int dx, int dy, int dw, int dh, int sx, int sy,
                  int sw, int sh, PixelOp op, RowOp rowOp) {
  if (dw == sw && dh == sh) {
    Span s{dx, dy, sw, sh, sx, sy};
    if (!ClipUnscaled(picWidth, picHeight, s)) return;
    Written(s.dx, s.dx + s.w, s.dy, s.dy + s.h);
    for (int row = 0; row < s.h; ++row)
      rowOp(&Pic.at(s.dx, s.dy + row), s.sy + row, s.sx, s.w);
    return;
  }
  if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return;
  const int x0 = std::max(dx, 0), x1 = std::min(dx + dw, kCanvasWidth);
  const int y0 = std::max(dy, 0), y1 = std::min(dy + dh, kCanvasHeight);
  if (x0 >= x1 || y0 >= y1) return;
  Written(x0, x1, y0, y1);
  std::array<int, kCanvasWidth> columns;
  for (int x = x0; x < x1; ++x) {
    const long long ix = x - dx;
    columns[x - x0] =
        std::clamp(sx + static_cast<int>((2 * ix + 1) * sw / (2LL * dw)), 0, picWidth - 1);
  }
  for (int y = y0; y < y1; ++y) {
    const long long iy = y - dy;
    const int srcY =
        std::clamp(sy + static_cast<int>((2 * iy + 1) * sh / (2LL * dh)), 0, picHeight - 1);
    const std::size_t rowStart = static_cast<std::size_t>(srcY) * picWidth;
    Pixel* dst = &Pic.at(0, y);
    for (int x = x0; x < x1; ++x)
      op(dst[x], rowStart + columns[x - x0]);
  }
}

// The rows are the hot loops of every tick; where the processor has AVX2 they run on it.
__attribute__((target_clones("avx2", "default"))) void AndRow(Pixel* __restrict dst,
                                                              const Pixel* __restrict src, int n) {
  for (int i = 0; i < n; ++i)
    dst[i] &= src[i];
}

__attribute__((target_clones("avx2", "default"))) void XorRow(Pixel* __restrict dst,
                                                              const Pixel* __restrict src, int n) {
  for (int i = 0; i < n; ++i)
    dst[i] ^= src[i];
}

template <RasterOp Op>
void CombineRow(Pixel* dst, const Pixel* src, int n) {
  if constexpr (Op == kCopy) std::memcpy(dst, src, sizeof(Pixel) * static_cast<std::size_t>(n));
  if constexpr (Op == SRCAND) AndRow(dst, src, n);
  if constexpr (Op == SRCINVERT) XorRow(dst, src, n);
}

__attribute__((target_clones("avx2", "default"))) void MaskedRow(Pixel* __restrict dst,
                                                                 const Pixel* __restrict mask,
                                                                 const Pixel* __restrict sprite,
                                                                 int n) {
  for (int i = 0; i < n; ++i)
    dst[i] = (dst[i] & mask[i]) ^ sprite[i];
}

// A masked sprite leaves the canvas as it is where its mask is white and the sprite black, and
// covers it with the sprite where the mask is black: only the pixels in between need the canvas
// read. Each row of a sprite of the catalogue is cut once into runs of the three kinds.
struct MaskRun {
  enum Kind : char { kKeep, kCover, kBlend };
  int begin, end;
  Kind kind;
};
using MaskRuns = std::vector<std::vector<MaskRun>>;

MaskRuns CutIntoRuns(const Picture& sprite, const Picture& mask) {
  // Runs shorter than this go with the blended pixels: their own call would cost more.
  constexpr int kShortest = 8;
  MaskRuns rows(static_cast<std::size_t>(sprite.height));
  for (int y = 0; y < sprite.height; ++y) {
    std::vector<MaskRun> cut;
    for (int x = 0; x < sprite.width; ++x) {
      const Pixel m = mask.at(x, y), p = sprite.at(x, y);
      const MaskRun::Kind kind = m == kWhite && p == kBlack ? MaskRun::kKeep
                                 : m == kBlack              ? MaskRun::kCover
                                                            : MaskRun::kBlend;
      if (!cut.empty() && cut.back().kind == kind) {
        cut.back().end = x + 1;
      } else {
        cut.push_back({x, x + 1, kind});
      }
    }
    std::vector<MaskRun>& runs = rows[static_cast<std::size_t>(y)];
    for (MaskRun r : cut) {
      if (r.end - r.begin < kShortest) r.kind = MaskRun::kBlend;
      if (!runs.empty() && runs.back().kind == r.kind) {
        runs.back().end = r.end;
      } else {
        runs.push_back(r);
      }
    }
    // Kept pixels need nothing done: only the runs that write are walked when drawing.
    std::erase_if(runs, [](const MaskRun& r) { return r.kind == MaskRun::kKeep; });
  }
  return rows;
}

// The runs of a pair from the catalogue, cut on first use; nullptr for any other pair.
const MaskRuns* RunsOf(const Picture& sprite, const Picture& mask) {
  if (!InCatalogue(sprite) || !InCatalogue(mask)) return nullptr;
  static std::map<std::pair<const Picture*, const Picture*>, MaskRuns> cut;
  auto found = cut.find({&sprite, &mask});
  if (found == cut.end())
    found = cut.emplace(std::pair{&sprite, &mask}, CutIntoRuns(sprite, mask)).first;
  return &found->second;
}

// One row of an unscaled masked blit: n pixels from column x of sprite row y.
void MaskedRuns(Pixel* dst, const std::vector<MaskRun>& runs, const Pixel* mask,
                const Pixel* sprite, int x, int n) {
  const int end = x + n;
  for (const MaskRun& r : runs) {  // in order, left to right
    if (r.begin >= end) break;
    const int a = std::max(r.begin, x), b = std::min(r.end, end);
    if (a >= b) continue;
    if (r.kind == MaskRun::kCover) {
      std::memcpy(dst + (a - x), sprite + a, sizeof(Pixel) * static_cast<std::size_t>(b - a));
    } else {
      MaskedRow(dst + (a - x), mask + a, sprite + a, b - a);
    }
  }
}

template <RasterOp Op>
void BlitWith(const Picture& pic, int dx, int dy, int dw, int dh, int sx, int sy, int sw, int sh) {
  const Pixel* src = pic.pixels.data();
  ForEachPixel(
      pic.width, pic.height, dx, dy, dw, dh, sx, sy, sw, sh,
      [src](Pixel& d, std::size_t k) { CombinePixel<Op>(d, src[k]); },
      [src, w = static_cast<std::size_t>(pic.width)](Pixel* d, int row, int x, int n) {
        CombineRow<Op>(d, src + static_cast<std::size_t>(row) * w + x, n);
      });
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

// The AND of the mask and the XOR of the sprite are done in one pass over the pixels; the result is
// the same as two blits, one after the other.
void BlitMasked(const Picture& sprite, const Picture& mask, double x, double y, double width,
                double height, int sourceX, int sourceY, int sourceWidth, int sourceHeight) {
  if (blitObserver) {
    blitObserver(
        BlitCall{&mask, x, y, width, height, sourceX, sourceY, sourceWidth, sourceHeight, SRCAND});
    blitObserver(BlitCall{&sprite, x, y, width, height, sourceX, sourceY, sourceWidth, sourceHeight,
                          SRCINVERT});
  }
  if (sprite.width != mask.width || sprite.height != mask.height || sprite.empty()) {
    const auto observer = std::move(blitObserver);
    blitObserver = nullptr;
    Blit(mask, x, y, width, height, sourceX, sourceY, sourceWidth, sourceHeight, SRCAND);
    Blit(sprite, x, y, width, height, sourceX, sourceY, sourceWidth, sourceHeight, SRCINVERT);
    blitObserver = observer;
    return;
  }
  const Pixel* m = mask.pixels.data();
  const Pixel* s = sprite.pixels.data();
  const MaskRuns* runs = RunsOf(sprite, mask);
  const int w = sprite.width;
  ForEachPixel(
      sprite.width, sprite.height, RoundToPixel(x), RoundToPixel(y), RoundToPixel(width),
      RoundToPixel(height), sourceX, sourceY, sourceWidth, sourceHeight,
      [m, s](Pixel& d, std::size_t k) { d = (d & m[k]) ^ s[k]; },
      [m, s, runs, w](Pixel* d, int row, int x, int n) {
        const std::size_t first = static_cast<std::size_t>(row) * static_cast<std::size_t>(w);
        if (runs == nullptr) return MaskedRow(d, m + first + x, s + first + x, n);
        MaskedRuns(d, (*runs)[static_cast<std::size_t>(row)], m + first, s + first, x, n);
      });
}

void BlitMasked(const Picture& sprite, const Picture& mask, double x, double y, int sourceX,
                int sourceY, int sourceWidth, int sourceHeight) {
  BlitMasked(sprite, mask, x, y, sourceWidth, sourceHeight, sourceX, sourceY, sourceWidth,
             sourceHeight);
}

void DrawTransitionMask(const Picture& mask, double x, double y) {
  Blit(mask, x, y, 0, 0, mask.width, mask.height, SRCAND);
}

void RowSpans::Add(int x0, int x1, int y0, int y1) {
  for (int y = y0; y < y1; ++y) {
    if (Empty(y)) {
      from[y] = static_cast<short>(x0);
      to[y] = static_cast<short>(x1);
    } else {
      from[y] = static_cast<short>(std::min<int>(from[y], x0));
      to[y] = static_cast<short>(std::max<int>(to[y], x1));
    }
  }
}

// Every tick of the title and the game screen begins with its whole background; copying back only
// what the last tick drew over it gives the same canvas for a fraction of the copy.
void SetCanvasPicture(const Picture& picture) {
  if (picture.width == kCanvasWidth && picture.height == kCanvasHeight) {
    if (&picture == background) {
      for (int y = 0; y < kCanvasHeight; ++y) {
        if (overBackground.Empty(y)) continue;
        const std::size_t at = static_cast<std::size_t>(y) * kCanvasWidth + overBackground.from[y];
        std::memcpy(&Pic.pixels[at], &picture.pixels[at],
                    sizeof(Pixel) *
                        static_cast<std::size_t>(overBackground.to[y] - overBackground.from[y]));
        changes.Add(overBackground.from[y], overBackground.to[y], y, y + 1);
      }
    } else {
      Pic.pixels = picture.pixels;
      changes.All();
    }
    background = StaysAsItIs(picture) ? &picture : nullptr;
    overBackground.Clear();
    return;
  }
  CanvasWrittenDirectly();
  std::fill(Pic.pixels.begin(), Pic.pixels.end(), kBlack);
  Blit(picture, 0, 0, 0, 0, picture.width, picture.height);
}

void StoreCanvasImage(Picture& slot) {
  if (&slot == background) background = nullptr;
  const std::string name = slot.name;
  slot = Pic;
  slot.name = name;
}

void ResetCanvas() {
  Pic = MakePicture("Pic", kCanvasWidth, kCanvasHeight);
  YOBI = Picture{"YOBI", 0, 0, {}};
  YOBI2 = Picture{"YOBI2", 0, 0, {}};
  CanvasWrittenDirectly();
}

RowSpans TakeCanvasChanges() {
  const RowSpans taken = changes;
  changes.Clear();
  return taken;
}

void CanvasWrittenDirectly() {
  background = nullptr;
  changes.All();
}

}  // namespace sofnar
