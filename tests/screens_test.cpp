#include <gtest/gtest.h>

#include "fake_platform.h"
#include "files/pair_codec.h"
#include "gfx/canvas.h"
#include "gfx/catalogue.h"
#include "gfx/transitions.h"

namespace sofnar {
namespace {

using test::FieldOf;
using test::GameFixture;
using test::StageFileOf;

// Stage 2: two mice that clear it in two moves; the other stages a single mouse.
const Grid kTwoMice =
    FieldOf({"M.########", "M.########", "##########", "##########", "##########", "##########",
             "##########", "##########", "##########", "##########"});

class Scenario : public ::testing::Test {
 protected:
  GameFixture f;
  void SetUp() override {
    std::vector<std::string> items(9, "210909090909090909090909");  // a mouse, 99 open cells
    items[1] = EncodeCellPairs(kTwoMice);
    f.WriteDataFile("STAGE.STG", StageFileOf(items));
  }
  // Ticks until the screen is reached; fails after `limit` ticks.
  int TicksUntil(const std::string& screen, int limit = 100) {
    for (int n = 1; n <= limit; ++n) {
      Timer1_Timer();
      if (game.screen == screen) return n;
    }
    ADD_FAILURE() << "never reached " << screen << ", still " << game.screen;
    return -1;
  }
  void ToSelect() {
    TicksUntil("TITLE");
    Form_KeyDown(vbKeySpace, 0);
    TicksUntil("SEL");
  }
  void ToGame(int stage) {
    ToSelect();
    for (int s = 1; s < stage; ++s) {
      Form_KeyDown(vbKeyRight, 0);
      TicksUntil("SEL");
    }
    Form_KeyDown(vbKeySpace, 0);
    TicksUntil("GAME");
    Timer1_Timer();
  }
  int BlackPixels() const {
    return static_cast<int>(std::count(Pic.pixels.begin(), Pic.pixels.end(), kBlack));
  }
};

TEST_F(Scenario, FromTitleThroughAClearedStageBackToSelect) {
  EXPECT_EQ(TicksUntil("TITLE"), 10);
  Form_KeyDown(vbKeySpace, 0);
  EXPECT_EQ(game.screen, "TOUT");
  EXPECT_EQ(TicksUntil("SELIN"), 10);
  EXPECT_EQ(TicksUntil("SEL"), 10);
  EXPECT_EQ(game.motionTag, kTagRest);
  Form_KeyDown(vbKeyRight, 0);
  EXPECT_EQ(game.screen, "SEL2");
  EXPECT_EQ(game.cursorStage, 2);
  Form_KeyDown(vbKeySpace, 0);  // no command acts while the number slides
  EXPECT_EQ(game.screen, "SEL2");
  EXPECT_EQ(TicksUntil("SEL"), 4);
  EXPECT_EQ(game.stage, 2);
  Form_KeyDown(vbKeySpace, 0);
  EXPECT_EQ(game.screen, "SELOUT");
  EXPECT_EQ(TicksUntil("GAMEIN"), 16);
  EXPECT_EQ(TicksUntil("GAME"), 10);
  EXPECT_EQ(game.phase, "CHECK");
  EXPECT_EQ(f.fake.media.back(), "send play bgm notify");
  Timer1_Timer();
  ASSERT_EQ(game.phase, "CLICK");
  EXPECT_EQ(game.tick, 2);  // the first game tick advances the frame twice
  Form_KeyDown(vbKeyRight, 0);
  EXPECT_EQ(game.phase, "RIGHT");
  f.Ticks(9);
  ASSERT_EQ(game.phase, "CLICK");
  EXPECT_EQ(std::make_pair(game.curY, game.curX), std::make_pair(2, 1));
  // A press on the right button moves the second mouse and covers the last cell.
  Pic_MouseDown(2, 0, 480, 180);
  EXPECT_EQ(game.phase, "RIGHT");
  f.Ticks(9);
  EXPECT_EQ(game.screen, "TOUT");
  EXPECT_EQ(game.phase, "");
  EXPECT_EQ(TicksUntil("SELIN"), 10);
  EXPECT_EQ(TicksUntil("SEL"), 10);
  EXPECT_EQ(game.stage, 2);
}

TEST_F(Scenario, LoadRetryOrTitleDuringAMoveAbandonsIt) {
  for (const int key : {vbKeyF1, vbKeyF4, vbKeyF5}) {
    ToGame(2);
    ASSERT_EQ(game.phase, "CLICK");
    Form_KeyDown(vbKeyRight, 0);
    f.Ticks(3);
    const Grid board = game.board;
    Form_KeyDown(key, 0);
    EXPECT_EQ(game.phase, "") << key;
    EXPECT_EQ(game.screen, key == vbKeyF5 ? "TIN" : "SELOUT") << key;
    EXPECT_EQ(game.stage, key == vbKeyF1 ? 10 : key == vbKeyF4 ? 2 : 1) << key;
    f.Ticks(20);
    EXPECT_EQ(game.board, board) << key;  // the piece never lands
    TitleReset();
  }
}

TEST_F(Scenario, TitleCommandFromSelect) {
  ToSelect();
  Pic_MouseDown(1, 0, 260, 5);
  EXPECT_EQ(game.screen, "TIN");
}

TEST_F(Scenario, FirstGameTickShowsFrameTwoAndTheCursorAtTheFirstPiece) {
  std::vector<BlitCall> cursor;
  ToSelect();
  Form_KeyDown(vbKeySpace, 0);
  TicksUntil("GAME");
  blitObserver = [&cursor](const BlitCall& c) {
    if (c.picture->name == "CUR") cursor.push_back(c);
  };
  Timer1_Timer();
  blitObserver = nullptr;
  ASSERT_FALSE(cursor.empty());
  EXPECT_EQ(cursor.back().x, 6);
  EXPECT_EQ(cursor.back().y, 6);
  EXPECT_EQ(cursor.back().sourceX, 64);  // frame 2
}

TEST_F(Scenario, FadeFacts) {
  // Title fade-in: black after ticks 0 and 1, one pixel in eight black after tick 8.
  Timer1_Timer();
  EXPECT_EQ(BlackPixels(), 500 * 380);
  Timer1_Timer();
  EXPECT_EQ(BlackPixels(), 500 * 380);
  f.Ticks(7);
  ASSERT_EQ(game.tick, 9);
  int masked = 0;
  for (int y = 0; y < 380; ++y) {
    for (int x = 0; x < 500; ++x) {
      const bool black = Pics().F.at(x, y) == kBlack;
      masked += black;
      ASSERT_EQ(Pic.at(x, y), black ? kBlack : Pics().TITLE.at(x, y)) << x << "," << y;
    }
  }
  EXPECT_EQ(masked, 500 * 380 / 8);
  // Title fade-out over a white canvas: half black after tick 4, all after tick 8.
  TicksUntil("TITLE");
  Form_KeyDown(vbKeySpace, 0);
  std::fill(Pic.pixels.begin(), Pic.pixels.end(), kWhite);
  f.Ticks(5);  // ticks 0..4
  EXPECT_EQ(BlackPixels(), 500 * 380 / 2);
  f.Ticks(4);
  EXPECT_EQ(BlackPixels(), 500 * 380);
}

TEST_F(Scenario, SelectOutZoomsTheNumberFromItsPlace) {
  ToSelect();
  std::vector<BlitCall> numbers;
  blitObserver = [&numbers](const BlitCall& c) {
    if (c.picture->name == "NUMBER") numbers.push_back(c);
  };
  Form_KeyDown(vbKeyF1, 0);  // load: the save-data label zooms
  Timer1_Timer();
  blitObserver = nullptr;
  ASSERT_EQ(numbers.size(), 1u);
  EXPECT_DOUBLE_EQ(numbers[0].x, 351.76);
  EXPECT_DOUBLE_EQ(numbers[0].y, 210);
  EXPECT_DOUBLE_EQ(numbers[0].width, 84);
  EXPECT_DOUBLE_EQ(numbers[0].height, 84);
  EXPECT_EQ(numbers[0].sourceX, 64 * 9);
}

TEST_F(Scenario, SlideWidthsAndWrap) {
  ToSelect();
  std::vector<BlitCall> numbers;
  blitObserver = [&numbers](const BlitCall& c) {
    if (c.picture->name == "NUMBER") numbers.push_back(c);
  };
  Form_KeyDown(vbKeyLeft, 0);  // from 1 down to 9
  Timer1_Timer();
  blitObserver = nullptr;
  ASSERT_EQ(numbers.size(), 2u);
  EXPECT_DOUBLE_EQ(numbers[0].x, 361.4);  // the old number squeezed to the right
  EXPECT_DOUBLE_EQ(numbers[0].width, 57.6);
  EXPECT_EQ(numbers[1].sourceX, 64 * 8);  // the new one, 9, grows from the left edge
  EXPECT_DOUBLE_EQ(numbers[1].width, 6.4);
  TicksUntil("SEL");
  EXPECT_EQ(game.stage, 9);
  Form_KeyDown(vbKeyRight, 0);
  TicksUntil("SEL");
  EXPECT_EQ(game.stage, 1);
}

// Which command a key or a press gives, screen by screen.
TEST_F(Scenario, KeysAndPressesPerScreen) {
  struct Case {
    const char* screen;
    const char* phase;
    bool key;
    int code, x, y;
    const char* screenAfter;
    bool click;
  } cases[] = {
      {"TITLE", "", true, vbKeySpace, 0, 0, "TOUT", true},
      {"TITLE", "", true, vbKeyF1, 0, 0, "TITLE", false},
      {"TITLE", "", false, 0, 10, 21, "TOUT", true},
      {"TITLE", "", false, 0, 10, 20, "TITLE", false},  // y = 20 matches nothing
      {"TITLE", "", false, 0, 420, 5, "TITLE", false},  // the top band left of exit
      {"SEL", "", false, 0, 79, 19, "SELOUT", true},    // load
      {"SEL", "", false, 0, 80, 10, "SEL", false},
      {"SEL", "", false, 0, 99, 21, "SEL2", true},     // step down
      {"SEL", "", false, 0, 100, 21, "SELOUT", true},  // start
      {"SEL", "", false, 0, 401, 200, "SEL2", true},   // step up
      {"SEL", "", false, 0, 120, 10, "SEL", false},    // retry exists only in the game
      {"SEL", "", true, vbKeyF4, 0, 0, "SEL", false},
      {"SEL2", "", true, vbKeySpace, 0, 0, "SEL2", false},
      {"GAME", "CLICK", false, 0, 200, 10, "SELOUT", true},  // retry
      {"GAME", "UP", false, 0, 100, 10, "GAME", false},      // save needs "CLICK"
      {"GAME", "CHECK", true, vbKeyUp, 0, 0, "GAME", false},
      {"GAME", "UP", true, vbKeyF5, 0, 0, "TIN", true},
      {"GAMEIN", "", true, vbKeySpace, 0, 0, "GAMEIN", false},
  };
  for (const Case& c : cases) {
    game.screen = c.screen;
    game.phase = c.phase;
    f.fake.sounds.clear();
    if (c.key) {
      Form_KeyDown(c.code, 0);
    } else {
      Pic_MouseDown(4, 0, c.x, c.y);
    }
    EXPECT_EQ(game.screen, c.screenAfter) << c.screen << " " << c.code << " " << c.x << "," << c.y;
    EXPECT_EQ(f.fake.sounds.size(), c.click ? 1u : 0u) << c.screen << " " << c.x << "," << c.y;
  }
}

TEST_F(Scenario, ExitAndMaximizeActEverywhere) {
  game.screen = "SELOUT";
  Form_KeyDown(vbKeyR, 0);
  Form_KeyDown(vbKeyR, 0);
  EXPECT_EQ(f.fake.calls, (std::vector<std::string>{"randomize", "maximize", "restore"}));
  EXPECT_TRUE(f.fake.sounds.empty());
  Pic_MouseDown(1, 0, 421, 19);
  EXPECT_TRUE(f.fake.ended);
  EXPECT_EQ(f.fake.sounds.size(), 1u);
}

TEST_F(Scenario, CornerPressStartsTheFirstMoveTheRulesAccept) {
  // The first mouse can go right or down but not up: a press in the corner shared by up and right
  // starts the move right, and only that one.
  const Grid field =
      FieldOf({"##########", "#M.#######", "#.########", "##########", "##########", "##########",
               "##########", "##########", "##########", "##########"});
  std::vector<std::string> items(9, EncodeCellPairs(field));
  f.WriteDataFile("STAGE.STG", StageFileOf(items));
  ToGame(1);
  ASSERT_EQ(game.phase, "CLICK");
  Pic_MouseDown(1, 0, 455, 155);
  EXPECT_EQ(game.phase, "RIGHT");
  EXPECT_EQ(game.board[3][2], 0);  // the move down was not started as well
}

// The window is handed only the rows that changed since the last frame, and a tick that begins
// with a background it set before copies back only what was drawn over it. Played once so and
// once with the canvas copied whole every tick, through every screen, a move, a retry (which
// stores the game's backgrounds anew) and back to the title: the same frames, and a copy kept up
// to date from the changes alone is always the canvas.
TEST(CanvasChanges, RebuildEveryFrameExactly) {
  const auto play = [](bool whole) {
    GameFixture fx;
    std::vector<std::string> items(9, "210909090909090909090909");
    items[1] = EncodeCellPairs(kTwoMice);
    fx.WriteDataFile("STAGE.STG", StageFileOf(items));
    std::vector<std::vector<Pixel>> frames;
    std::vector<Pixel> shown(Pic.pixels.size(), 0x123456);
    CanvasWrittenDirectly();
    const std::vector<std::pair<int, int>> script = {
        {0, 60},         {vbKeySpace, 30}, {vbKeyRight, 12}, {vbKeySpace, 40}, {vbKeyRight, 12},
        {vbKeyDown, 12}, {vbKeyF4, 40},    {vbKeyRight, 6},  {vbKeyF5, 40},    {vbKeySpace, 25}};
    for (const auto& [key, ticks] : script) {
      if (key != 0) Form_KeyDown(key, 0);
      for (int t = 0; t < ticks; ++t) {
        if (whole) CanvasWrittenDirectly();
        Timer1_Timer();
        const RowSpans changed = TakeCanvasChanges();
        for (int y = 0; y < kCanvasHeight; ++y) {
          const std::size_t row = static_cast<std::size_t>(y) * kCanvasWidth;
          std::copy(Pic.pixels.begin() + row + changed.from[y],
                    Pic.pixels.begin() + row + changed.to[y],
                    shown.begin() + row + changed.from[y]);
        }
        EXPECT_TRUE(shown == Pic.pixels) << game.screen << " " << game.phase << ", tick " << t;
        frames.push_back(Pic.pixels);
      }
    }
    return frames;
  };
  const auto restored = play(false);
  const auto copied = play(true);
  ASSERT_EQ(restored.size(), copied.size());
  for (std::size_t i = 0; i < restored.size(); ++i)
    ASSERT_TRUE(restored[i] == copied[i]) << "frame " << i;
}

}  // namespace
}  // namespace sofnar
