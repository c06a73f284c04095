#pragma once
// The canvas copied into the window's pixels, each canvas pixel as a square of window pixels.
#include <cstdint>

namespace sofnar {

struct PixelRect {
  int x, y, w, h;
};

// Copies a srcW × srcH image of 32-bit pixels into a dstW × dstH image of 32-bit pixels (rows
// dstPitch bytes apart), each source pixel as a scale × scale square, the first at (left, top).
// Whatever falls outside the destination is left out. Every pixel written gets the bits of
// `opaque` too (an alpha channel). Returns the rectangle written, empty when none was.
PixelRect CopyScaled(const std::uint32_t* src, int srcW, int srcH, int scale, int left, int top,
                     std::uint32_t* dst, int dstW, int dstH, int dstPitch, std::uint32_t opaque);
// The same for rows src pixels apart, of which only srcW × srcH are copied.
PixelRect CopyScaled(const std::uint32_t* src, int srcPitch, int srcW, int srcH, int scale,
                     int left, int top, std::uint32_t* dst, int dstW, int dstH, int dstPitch,
                     std::uint32_t opaque);

}  // namespace sofnar
