/*
 * Draws a source image of 32-bit pixels into a destination, each source pixel blown up to a
 * scale-by-scale block, the whole placed at left, top and clipped to the destination, with every
 * pixel ORed with opaque. Each source row is written once and then copied whole to the other
 * destination rows it covers; the destination pitch counts bytes, the source pitch pixels.
 */
#include "platform/scaled_copy.h"

#include <algorithm>
#include <cstring>

namespace sofnar {

PixelRect CopyScaled(const std::uint32_t* src, int srcW, int srcH, int scale, int left, int top,
                     std::uint32_t* dst, int dstW, int dstH, int dstPitch, std::uint32_t opaque) {
  // For a source whose rows are packed tightly: its pitch equals its width.
  return CopyScaled(src, srcW, srcW, srcH, scale, left, top, dst, dstW, dstH, dstPitch, opaque);
}

PixelRect CopyScaled(const std::uint32_t* src, int srcPitch, int srcW, int srcH, int scale,
                     int left, int top, std::uint32_t* dst, int dstW, int dstH, int dstPitch,
                     std::uint32_t opaque) {
  const int x0 = std::max(left, 0), x1 = std::min(left + srcW * scale, dstW);
  const int y0 = std::max(top, 0), y1 = std::min(top + srcH * scale, dstH);
  if (x0 >= x1 || y0 >= y1) return {0, 0, 0, 0};
  auto row = [&](int y) {
    return reinterpret_cast<std::uint32_t*>(reinterpret_cast<char*>(dst) +
                                            static_cast<std::ptrdiff_t>(y) * dstPitch);
  };
  const std::size_t rowBytes = static_cast<std::size_t>(x1 - x0) * sizeof(std::uint32_t);
  for (int y = y0; y < y1;) {
    const int sy = (y - top) / scale;
    const std::uint32_t* in = src + static_cast<std::ptrdiff_t>(sy) * srcPitch;
    std::uint32_t* out = row(y) + x0;
    if (scale == 1) {
      for (int x = x0; x < x1; ++x)
        *out++ = in[x - left] | opaque;
    } else {
      // Column by column of the source; only the first and last may be cut by the edges.
      for (int sx = (x0 - left) / scale, x = x0; x < x1; ++sx) {
        const std::uint32_t pixel = in[sx] | opaque;
        // With left -3 and scale 2, x0 is 0, so sx starts at 1 and end is 1: one pixel of that
        // column shows.
        const int end = std::min(left + (sx + 1) * scale, x1);
        for (; x < end; ++x)
          *out++ = pixel;
      }
    }
    // The other window rows of this canvas row are the same.
    const int last = std::min(top + (sy + 1) * scale, y1);
    for (int copy = y + 1; copy < last; ++copy)
      std::memcpy(row(copy) + x0, row(y) + x0, rowBytes);
    y = last;
  }
  // The destination rectangle written, all zero when nothing lands on it.
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace sofnar
