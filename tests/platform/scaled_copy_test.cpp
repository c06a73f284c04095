#include "platform/scaled_copy.h"

#include <gtest/gtest.h>

#include <vector>

namespace sofnar {
namespace {

// A 5 × 3 image copied at each scale to several places, some cut by the edges: every destination
// pixel holds the source pixel under it (nearest, exact) or is left as it was.
TEST(CopyScaled, EveryPixelIsTheSourcePixelUnderIt) {
  const int srcW = 5, srcH = 3;
  std::vector<std::uint32_t> src(srcW * srcH);
  for (int i = 0; i < srcW * srcH; ++i)
    src[i] = 0x010203u * static_cast<std::uint32_t>(i + 1);
  const int dstW = 17, dstH = 11, pitch = 20 * 4;  // rows longer than the image
  for (int scale = 1; scale <= 4; ++scale) {
    for (const auto& [left, top] : {std::pair{0, 0}, {1, 3}, {-3, -2}, {8, 6}, {17, 0}, {-20, 0}}) {
      std::vector<std::uint32_t> dst(20 * dstH, 0xDEADBEEF);
      const PixelRect written = CopyScaled(src.data(), srcW, srcH, scale, left, top, dst.data(),
                                           dstW, dstH, pitch, 0xFF000000u);
      int count = 0;
      for (int y = 0; y < dstH; ++y) {
        for (int x = 0; x < 20; ++x) {
          const int sx = x - left, sy = y - top;
          const bool inside =
              x < dstW && sx >= 0 && sy >= 0 && sx < srcW * scale && sy < srcH * scale;
          const std::uint32_t expected =
              inside ? (src[(sy / scale) * srcW + sx / scale] | 0xFF000000u) : 0xDEADBEEF;
          ASSERT_EQ(dst[y * 20 + x], expected) << "scale " << scale << " at (" << left << ", "
                                               << top << "), pixel " << x << ", " << y;
          count += inside;
          if (inside) {
            EXPECT_TRUE(x >= written.x && x < written.x + written.w && y >= written.y &&
                        y < written.y + written.h);
          }
        }
      }
      EXPECT_EQ(written.w * written.h, count);
    }
  }
}

}  // namespace
}  // namespace sofnar
