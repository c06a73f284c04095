/*
 * Checks each built-in picture decoded by DecodeBuiltInPicture against its catalogue entry, and
 * each mask against the rules masked drawing relies on. Further tests check particular pictures by
 * their pixels: the dithered shadow under the bird, the checkerboard and label ranges of the key
 * bar, and the grey of the icon.
 */
#include "gfx/catalogue.h"

#include <gtest/gtest.h>

namespace sofnar {
namespace {

TEST(Catalogue, EveryPictureHasItsSizeAndEveryMaskObeysTheRules) {
  for (const CatalogueEntry& e : CatalogueEntries()) {
    const Picture picture = DecodeBuiltInPicture(e.name);
    ASSERT_EQ(picture.width, e.width) << e.name;
    ASSERT_EQ(picture.height, e.height) << e.name;
    // A picture's width must be a whole number of frames.
    EXPECT_EQ(e.width % e.frameWidth, 0) << e.name;
    if (e.mask == nullptr) continue;
    const Picture mask = DecodeBuiltInPicture(e.mask);
    ASSERT_EQ(mask.width, e.width) << e.mask;
    ASSERT_EQ(mask.height, e.height) << e.mask;
    int figure = 0;
    for (std::size_t i = 0; i < mask.pixels.size(); ++i) {
      // A mask holds only pure black and pure white, so the AND either keeps or clears a
      // background pixel whole.
      ASSERT_TRUE(mask.pixels[i] == kBlack || mask.pixels[i] == kWhite) << e.mask << " " << i;
      // Around the figure the sprite is pure black, so SRCINVERT leaves the background alone.
      if (mask.pixels[i] == kWhite) {
        ASSERT_EQ(picture.pixels[i], kBlack) << e.name << " " << i;
      }
      // A figure pixel is black in the mask and coloured in the sprite; each pair needs at least
      // one.
      figure += mask.pixels[i] == kBlack && picture.pixels[i] != kBlack;
    }
    EXPECT_GT(figure, 0) << e.name;
  }
}

TEST(Catalogue, BirdShadowIsADitheredEllipseUnderTheFoot) {
  const Picture sprite = DecodeBuiltInPicture("BARD"), mask = DecodeBuiltInPicture("BARD_M");
  for (int frame = 0; frame < 4; ++frame) {
    int shadow = 0;
    for (int y = 77; y <= 89; ++y) {
      for (int x = 15; x <= 52; ++x) {
        // Frames stand side by side 64 pixels apart, so column 15 of frame 2 is x = 143.
        const int px = 64 * frame + x;
        // A shadow pixel is black in both pictures, so the masked draw turns it black.
        if (mask.at(px, y) == kBlack && sprite.at(px, y) == kBlack) {
          ++shadow;
          // Every second pixel: no two shadow pixels side by side.
          EXPECT_FALSE(x > 15 && mask.at(px - 1, y) == kBlack && sprite.at(px - 1, y) == kBlack)
              << frame << " " << x << "," << y;
        }
      }
    }
    EXPECT_GT(shadow, 40) << frame;
  }
}

TEST(Catalogue, KeyBarIsACheckerboardWithWhiteLabelsInTheirRanges) {
  const Picture key = DecodeBuiltInPicture("KEY");
  struct Label {
    int band, from, to;
  };
  const std::vector<Label> labels = {{0, 415, 476},  {20, 7, 74},    {20, 246, 313},
                                     {20, 415, 476}, {40, 7, 74},    {40, 82, 149},
                                     {40, 158, 237}, {40, 246, 313}, {40, 415, 476}};
  for (int y = 0; y < 60; ++y) {
    for (int x = 0; x < 510; ++x) {
      const Pixel p = key.at(x, y);
      // The background checkerboard is black where x + y is even and white where it is odd.
      const Pixel checker = (x + y) % 2 == 0 ? kBlack : kWhite;
      if (p == checker) continue;
      // Anything else is a letter: white, on rows 2..16 of its band, inside a label's range.
      ASSERT_EQ(p, kWhite) << x << "," << y;
      // For example y = 47 lies in band 40 at row 7.
      const int band = y / 20 * 20, row = y % 20;
      bool inLabel = false;
      for (const Label& l : labels)
        inLabel = inLabel || (l.band == band && x >= l.from && x <= l.to);
      EXPECT_TRUE(inLabel && row >= 2 && row <= 16) << x << "," << y;
    }
  }
  // Each label has letters near both ends of its range.
  for (const Label& l : labels) {
    int first = 999, last = -1;
    for (int y = l.band; y < l.band + 20; ++y) {
      for (int x = l.from; x <= l.to; ++x) {
        // Only even squares are looked at, where the checkerboard is black, since a white letter
        // pixel on an odd square cannot be told from the background.
        if (key.at(x, y) == kWhite && (x + y) % 2 == 0) {
          first = std::min(first, x);
          last = std::max(last, x);
        }
      }
    }
    EXPECT_LE(first, l.from + 3) << l.band << " " << l.from;
    EXPECT_GE(last, l.to - 3) << l.band << " " << l.from;
  }
}

TEST(Catalogue, IconIsTheElephantsFaceInGrey) {
  const Picture icon = DecodeBuiltInPicture("ICON");
  ASSERT_EQ(icon.width, 32);
  ASSERT_EQ(icon.height, 32);
  int grey = 0;
  for (Pixel p : icon.pixels) {
    const int r = p >> 16 & 0xFF, g = p >> 8 & 0xFF, b = p & 0xFF;
    // A pixel counts as grey when it is not black and its three channels lie within 24 of each
    // other; more than 256 of the 1024 pixels must be.
    grey += p != kBlack && std::abs(r - g) < 24 && std::abs(g - b) < 24;
  }
  EXPECT_GT(grey, 32 * 32 / 4);
}

}  // namespace
}  // namespace sofnar
