/*
 * Exercises drawing onto the shared canvas Pic, which these checks treat as 500 by 380 pixels:
 * raster operations per colour channel, masked sprites as an AND with the mask followed by an XOR
 * with the sprite, clipping at each edge, stretching with rounded places, the stored picture
 * slots, the nested fade masks and the transition mask offsets. Each fixture test starts from
 * ResetCanvas, so no test sees pixels another left behind.
 */
#include "gfx/canvas.h"

#include <gtest/gtest.h>

#include "gfx/catalogue.h"
#include "gfx/fade_masks.h"

namespace sofnar {
namespace {

class CanvasTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetCanvas(); }
  // Fill and CountBlack act on every canvas pixel at once; a count equal to 500 * 380 means
  // nothing was drawn on a black canvas.
  static void Fill(Pixel p) { std::fill(Pic.pixels.begin(), Pic.pixels.end(), p); }
  static int CountBlack() {
    return static_cast<int>(std::count(Pic.pixels.begin(), Pic.pixels.end(), kBlack));
  }
};

TEST_F(CanvasTest, RasterOperationsActPerChannel) {
  const Picture src = MakePicture("src", 1, 1, 0x0F33C3);
  struct Case {
    RasterOp op;
    Pixel expected;
  } cases[] = {{kCopy, 0x0F33C3}, {SRCAND, 0x0F33C3 & 0xA5F00F}, {SRCINVERT, 0x0F33C3 ^ 0xA5F00F}};
  for (const Case& c : cases) {
    Fill(0xA5F00F);
    Blit(src, 10, 20, 0, 0, 1, 1, c.op);
    EXPECT_EQ(Pic.at(10, 20), c.expected) << c.op;
    // The neighbour keeps the background, so a 1 by 1 blit touches one pixel only.
    EXPECT_EQ(Pic.at(11, 20), 0xA5F00Fu);
  }
}

TEST_F(CanvasTest, MaskedDrawingTwiceEqualsOnce) {
  Picture sprite = MakePicture("s", 4, 1, kBlack), mask = MakePicture("m", 4, 1, kWhite);
  sprite.at(1, 0) = 0x804020;
  mask.at(1, 0) = kBlack;
  mask.at(2, 0) = kBlack;  // a shadow pixel: black in both
  Fill(0x336699);
  // Where the mask is white the AND keeps the background and the black sprite XORs nothing; where
  // it is black the AND clears the pixel and the XOR puts the sprite colour there, so a second
  // pass reproduces the first.
  BlitMasked(sprite, mask, 0, 0, 0, 0, 4, 1);
  const std::vector<Pixel> once = Pic.pixels;
  BlitMasked(sprite, mask, 0, 0, 0, 0, 4, 1);
  EXPECT_EQ(Pic.pixels, once);
  EXPECT_EQ(Pic.at(0, 0), 0x336699u);
  EXPECT_EQ(Pic.at(1, 0), 0x804020u);
  EXPECT_EQ(Pic.at(2, 0), kBlack);
}

// The masked blit does its AND and XOR in one pass; it must equal the two blits one after the
// other, scaled or not, wherever it is clipped.
TEST_F(CanvasTest, MaskedBlitEqualsItsTwoBlits) {
  const Picture& sprite = Pics().NUMBER;
  const Picture& mask = Pics().NUMBER_M;
  struct Case {
    double x, y, w, h;
  } cases[] = {{355, 220, 64, 64},    {-20, -7, 64, 64},        {470, 350, 64, 64},
               {351.76, 210, 84, 84}, {-111.56, 100, 304, 304}, {361.4, 220, 57.6, 64}};
  // The cases draw a 64 by 64 cell from column 128 unscaled, cut by the top-left and by the
  // bottom-right edges, enlarged, enlarged and cut on the left, and shrunk to a fractional width.
  for (const Case& c : cases) {
    // The background varies from pixel to pixel and keeps only the bits kWhite has set, so a wrong
    // channel or a wrong pixel order shows as a difference.
    for (std::size_t i = 0; i < Pic.pixels.size(); ++i)
      Pic.pixels[i] = (i * 2654435761u) & kWhite;
    const std::vector<Pixel> start = Pic.pixels;
    Blit(mask, c.x, c.y, c.w, c.h, 128, 0, 64, 64, SRCAND);
    Blit(sprite, c.x, c.y, c.w, c.h, 128, 0, 64, 64, SRCINVERT);
    const std::vector<Pixel> twoBlits = Pic.pixels;
    Pic.pixels = start;
    BlitMasked(sprite, mask, c.x, c.y, c.w, c.h, 128, 0, 64, 64);
    EXPECT_EQ(Pic.pixels, twoBlits) << c.x << "," << c.y;
  }
}

// Every masked pair of the catalogue, drawn whole and cut by each edge of the canvas: the runs
// each row is cut into (left alone, covered, blended) give what the two blits give.
TEST_F(CanvasTest, MaskedPairsOfTheCatalogueEqualTheirTwoBlits) {
  const Catalogue& p = Pics();
  const std::pair<const Picture*, const Picture*> pairs[] = {
      {&p.MOUSE, &p.MOUSE_M}, {&p.WANI, &p.WANI_M},    {&p.BARD, &p.BARD_M}, {&p.ZOU, &p.ZOU_M},
      {&p.BOT, &p.BOT_M},     {&p.CUR, &p.CUR_M},      {&p.SEL2, &p.SEL2_M}, {&p.STAGE, &p.STAGE_M},
      {&p.SELE, &p.SEL_M},    {&p.NUMBER, &p.NUMBER_M}};
  for (const auto& [sprite, mask] : pairs) {
    const int w = sprite->width, h = sprite->height;
    // The three places draw each pair inside the canvas, cut by the top and left edges, and cut by
    // the right and bottom edges.
    for (const auto& [x, y] : {std::pair{30, 40}, {-w / 3, -h / 2}, {500 - w / 2, 380 - h / 3}}) {
      for (std::size_t i = 0; i < Pic.pixels.size(); ++i)
        Pic.pixels[i] = (i * 2654435761u) & kWhite;
      const std::vector<Pixel> start = Pic.pixels;
      // The source rectangle starts at (1, 1) and is w - 2 by h - 1, so it begins inside the
      // picture and leaves out its first and last columns and its top row.
      Blit(*mask, x, y, 1, 1, w - 2, h - 1, SRCAND);
      Blit(*sprite, x, y, 1, 1, w - 2, h - 1, SRCINVERT);
      const std::vector<Pixel> twoBlits = Pic.pixels;
      Pic.pixels = start;
      BlitMasked(*sprite, *mask, x, y, 1, 1, w - 2, h - 1);
      EXPECT_TRUE(Pic.pixels == twoBlits) << sprite->name << " at " << x << "," << y;
    }
  }
}

TEST_F(CanvasTest, ClipsAtEveryEdge) {
  const Picture src = MakePicture("src", 10, 10, kWhite);
  struct Case {
    double x, y;
    int firstX, firstY, lastX, lastY;
  } cases[] = {
      {-3, -4, 0, 0, 6, 5},            // top-left, negative place
      {495, 375, 495, 375, 499, 379},  // bottom-right
      {-10, 0, -1, -1, -1, -1},        // wholly outside: nothing drawn
      {500, 0, -1, -1, -1, -1},
  };
  for (const Case& c : cases) {
    Fill(kBlack);
    Blit(src, c.x, c.y, 0, 0, 10, 10);
    if (c.firstX < 0) {
      EXPECT_EQ(CountBlack(), 500 * 380) << c.x;
      continue;
    }
    EXPECT_EQ(Pic.at(c.firstX, c.firstY), kWhite);
    EXPECT_EQ(Pic.at(c.lastX, c.lastY), kWhite);
    // At (-3, -4) the 10 by 10 picture keeps columns 0..6 and rows 0..5, 7 * 6 = 42 pixels; at
    // (495, 375) it keeps 5 by 5, 25 pixels.
    const int drawn = (c.lastX - c.firstX + 1) * (c.lastY - c.firstY + 1);
    EXPECT_EQ(CountBlack(), 500 * 380 - drawn) << c.x;
  }
}

TEST_F(CanvasTest, ScaledBlitStretchesAndRoundsPlaces) {
  Picture src = MakePicture("src", 2, 1, kBlack);
  src.at(1, 0) = kWhite;
  Fill(0x111111);
  // 2 x 1 to 8 x 2 at a fractional place: rounded to (100, 50).
  Blit(src, 99.6, 50.4, 8, 2, 0, 0, 2, 1);
  // Each source pixel becomes 4 by 2 canvas pixels, so the black one fills x 100..103 and the
  // white one x 104..107 on rows 50 and 51.
  for (int y = 50; y <= 51; ++y) {
    for (int x = 100; x < 108; ++x)
      EXPECT_EQ(Pic.at(x, y), x < 104 ? kBlack : kWhite) << x;
  }
  // The pixels just outside the 8 by 2 area keep the fill, so the stretch spills nothing.
  EXPECT_EQ(Pic.at(99, 50), 0x111111u);
  EXPECT_EQ(Pic.at(108, 50), 0x111111u);
  EXPECT_EQ(Pic.at(100, 52), 0x111111u);
}

TEST_F(CanvasTest, SlotsHoldCopiesAndAnEmptySlotClears) {
  Fill(0x123456);
  StoreCanvasImage(YOBI);
  Fill(kWhite);
  // YOBI keeps the stored colour after the canvas is refilled, so storing copies the pixels rather
  // than sharing them.
  EXPECT_EQ(YOBI.at(0, 0), 0x123456u);
  SetCanvasPicture(YOBI);
  EXPECT_EQ(Pic.at(499, 379), 0x123456u);
  SetCanvasPicture(YOBI2);  // never filled
  EXPECT_EQ(CountBlack(), 500 * 380);
}

TEST(FadeMasks, AreNestedFromLightestToDarkest) {
  // Black pixels in the top-left 8 by 8 cell of each level, from 8 of 64 at level 0 to all 64 at
  // level 7.
  const int expectedBlack[] = {8, 19, 24, 30, 39, 48, 56, 64};
  Picture previous;
  for (int level = 0; level < 8; ++level) {
    const Picture mask = MakeFadeMask(level);
    ASSERT_EQ(mask.width, 510);
    ASSERT_EQ(mask.height, 390);
    int black = 0;
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x)
        black += mask.at(x, y) == kBlack;
    }
    EXPECT_EQ(black, expectedBlack[level]) << level;
    // Every pixel black at one level must stay black at the next, so stepping through the levels
    // only darkens.
    for (std::size_t i = 0; i < mask.pixels.size() && level > 0; ++i) {
      if (previous.pixels[i] == kBlack) {
        ASSERT_EQ(mask.pixels[i], kBlack) << level << " " << i;
      }
    }
    previous = mask;
  }
}

TEST_F(CanvasTest, FadeOutOffsetsBlackenEveryPixelExactlyOnce) {
  const Picture& F = Pics().F;
  // Drawn at these eight offsets, the mask F must blacken disjoint sets of pixels that together
  // cover the canvas.
  const std::pair<int, int> places[] = {{-1, 0}, {0, -1}, {-2, -1}, {-3, 0},
                                        {0, 0},  {-2, 0}, {-1, -1}, {-3, -1}};
  std::vector<int> hits(500 * 380, 0);
  for (const auto& [dx, dy] : places) {
    Fill(kWhite);
    DrawTransitionMask(F, dx, dy);
    for (std::size_t i = 0; i < hits.size(); ++i)
      hits[i] += Pic.pixels[i] == kBlack;
  }
  // Every count must be exactly 1: a 0 is a pixel no offset darkens, a 2 a pixel darkened twice.
  EXPECT_EQ(std::count(hits.begin(), hits.end(), 1), 500 * 380);
}

}  // namespace
}  // namespace sofnar
