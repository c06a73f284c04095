#include "app/canvas_place.h"

#include <gtest/gtest.h>

#include "app/events.h"
#include "app/game_state.h"
#include "fake_platform.h"

namespace sofnar {
namespace {

TEST(CenterCanvas, StandsInTheMiddleOfTheClientArea) {
  struct Case {
    int width, height, scale, left, top;
  } cases[] = {
      {501, 385, 1, 1, 3},   {1280, 1000, 1, 390, 310}, {1002, 770, 2, 1, 5},
      {1503, 1155, 3, 2, 8}, {2004, 1540, 4, 2, 10},    {1280, 1000, 2, 140, 120},
  };
  for (const Case& c : cases) {
    const CanvasPlace place = CenterCanvas(c.width, c.height, c.scale);
    EXPECT_EQ(place.left, c.left) << c.width << "x" << c.height << " at " << c.scale;
    EXPECT_EQ(place.top, c.top) << c.width << "x" << c.height << " at " << c.scale;
    EXPECT_EQ(place.scale, c.scale);
  }
}

// Every window pixel of a scaled canvas pixel maps back to that pixel, and nothing off the canvas
// maps onto it.
TEST(CanvasPointAt, EveryWindowPixelOfACanvasPixelMapsBackToIt) {
  for (int scale = 1; scale <= 4; ++scale) {
    const CanvasPlace place = CenterCanvas(501 * scale, 385 * scale, scale);
    for (const auto& [cx, cy] : {std::pair{0, 0}, {499, 379}, {79, 19}, {80, 20}, {420, 0}}) {
      for (int sy = 0; sy < scale; ++sy) {
        for (int sx = 0; sx < scale; ++sx) {
          int x = -1, y = -1;
          ASSERT_TRUE(CanvasPointAt(place, place.left + cx * scale + sx,
                                    place.top + cy * scale + sy, x, y));
          EXPECT_EQ(std::make_pair(x, y), std::make_pair(cx, cy)) << "scale " << scale;
        }
      }
    }
    int x = 0, y = 0;
    EXPECT_FALSE(CanvasPointAt(place, place.left - 1, place.top, x, y));
    EXPECT_FALSE(CanvasPointAt(place, place.left, place.top - 1, x, y));
    EXPECT_FALSE(CanvasPointAt(place, place.left + 500 * scale, place.top, x, y));
    EXPECT_FALSE(CanvasPointAt(place, place.left, place.top + 380 * scale, x, y));
  }
}

// What a press on the select screen does, as a short text.
std::string SelectPressAt(test::FakePlatform& fake, const CanvasPlace& place, int clientX,
                          int clientY) {
  fake.ended = false;
  game.screen = "SEL";
  game.stage = 5;
  game.cursorStage = 5;
  int x = 0, y = 0;
  if (CanvasPointAt(place, clientX, clientY, x, y)) Pic_MouseDown(1, 0, x, y);
  return game.screen + (fake.ended ? " ended" : "") + " stage " + std::to_string(game.stage) +
         " cursor " + std::to_string(game.cursorStage);
}

// A press on the first or last window pixel of a command region's edge at scale 2 or 3 is the
// command the same canvas pixel gives at scale 1.
TEST(CanvasPointAt, PressesOnRegionEdgesGiveTheSameCommandAtEveryScale) {
  test::GameFixture fixture;
  const std::pair<int, int> edges[] = {
      {79, 19}, {80, 19},  {79, 20},  {0, 0},    {251, 19}, {309, 19}, {310, 19},
      {99, 21}, {100, 21}, {401, 21}, {400, 21}, {421, 19}, {420, 19}, {250, 379},
  };
  const CanvasPlace one = CenterCanvas(501, 385, 1);
  for (const auto& [cx, cy] : edges) {
    const std::string expected = SelectPressAt(fixture.fake, one, one.left + cx, one.top + cy);
    for (int scale : {2, 3}) {
      const CanvasPlace place = CenterCanvas(501 * scale, 385 * scale, scale);
      for (const int last : {0, scale - 1}) {
        EXPECT_EQ(SelectPressAt(fixture.fake, place, place.left + cx * scale + last,
                                place.top + cy * scale + last),
                  expected)
            << "canvas (" << cx << ", " << cy << ") at scale " << scale;
      }
    }
  }
  // The edges do reach different commands.
  EXPECT_NE(SelectPressAt(fixture.fake, one, one.left + 79, one.top + 19),
            SelectPressAt(fixture.fake, one, one.left + 79, one.top + 20));
  EXPECT_NE(SelectPressAt(fixture.fake, one, one.left + 99, one.top + 21),
            SelectPressAt(fixture.fake, one, one.left + 100, one.top + 21));
}

}  // namespace
}  // namespace sofnar
