/*
 * Checks the shell around the screens: which fields each of three reset functions sets and which
 * it keeps, the values the fixture's load leaves, which screen step and key bar band one tick
 * draws for each screen, the title fade-in's length and its music command, closing during the
 * first fade, and the deadlines a TickScheduler keeps. Each case builds its own GameFixture or
 * resets `game`, so no case sees state from another.
 */
#include <gtest/gtest.h>

#include "app/tick_scheduler.h"
#include "fake_platform.h"
#include "gfx/canvas.h"

namespace sofnar {
namespace {

using test::GameFixture;

// Every field starts from a value no reset gives, so a field a function leaves alone still holds
// its planted value afterwards and one it sets shows the reset value.
TEST(FieldGroups, EachSetsItsFieldsAndNothingElse) {
  struct Case {
    const char* name;
    // Captureless lambdas, so they convert to this plain function pointer.
    void (*apply)();
    const char* screen;
    bool setsPhaseAndParade, setsStages;
  } cases[] = {
      {"TitleReset", [] { TitleReset(); }, "TIN", true, true},
      {"LeaveGameReset", [] { LeaveGameReset("SELOUT"); }, "SELOUT", true, false},
      {"ScreenSwitch", [] { ScreenSwitch("GAMEIN"); }, "GAMEIN", false, false},
  };
  for (const Case& c : cases) {
    // A fresh GameState per case keeps one function's effects out of the next case.
    game = GameState{};
    game.phase = "UP";
    game.tick = 7;
    game.paradeFrameStep = -1;
    game.animStep = -1;
    game.scrollPos = 99;
    game.paradeFrame = 2;
    game.stage = 10;
    game.cursorStage = 4;
    // curX and slideStep belong to no group: all three functions must leave 5 and 70 in place.
    game.curX = 5;
    game.slideStep = 70;
    c.apply();
    EXPECT_EQ(game.screen, c.screen) << c.name;
    EXPECT_EQ(game.tick, 0) << c.name;
    EXPECT_EQ(game.phase, c.setsPhaseAndParade ? "" : "UP") << c.name;
    EXPECT_EQ(game.animStep, c.setsPhaseAndParade ? 6 : -1) << c.name;
    EXPECT_EQ(game.paradeFrameStep, c.setsPhaseAndParade ? 1 : -1) << c.name;
    EXPECT_EQ(game.scrollPos, c.setsPhaseAndParade ? 0 : 99) << c.name;
    EXPECT_EQ(game.paradeFrame, c.setsPhaseAndParade ? 0 : 2) << c.name;
    EXPECT_EQ(game.stage, c.setsStages ? 1 : 10) << c.name;
    EXPECT_EQ(game.cursorStage, c.setsStages ? 1 : 4) << c.name;
    EXPECT_EQ(game.curX, 5) << c.name;
    EXPECT_EQ(game.slideStep, 70) << c.name;
  }
}

// The fixture runs the load, so these are the values it leaves before any tick; the only platform
// call is the randomize.
TEST(Load, GivesTheLoadValues) {
  GameFixture f;
  EXPECT_EQ(game.screen, "TIN");
  EXPECT_EQ(game.maximized, 0);
  EXPECT_EQ(game.stage, 1);
  EXPECT_EQ(game.cursorStage, 1);
  EXPECT_EQ(game.animStep, 6);
  EXPECT_EQ(game.paradeFrameStep, 1);
  EXPECT_TRUE(game.musicFile.empty());
  // All 31 trail entries start at zero.
  EXPECT_EQ(game.trailX, (std::array<int, 31>{}));
  EXPECT_EQ(f.fake.calls, std::vector<std::string>{"randomize"});
}

// Which screen step runs and which key bar band follows it, screen by screen.
TEST(Tick, DispatchesAndDrawsTheKeyBarBand) {
  struct Case {
    const char* screen;
    int band;  // -1: no key bar
  } cases[] = {{"GAME", 40},  {"GAMEIN", -1}, {"SELOUT", -1}, {"SEL2", 20}, {"SEL", 20},
               {"SELIN", -1}, {"TIN", -1},    {"TOUT", -1},   {"TITLE", 0}, {"NONE", -1}};
  for (const Case& c : cases) {
    GameFixture f;
    game.screen = c.screen;
    game.motionTag = kTagRest;
    game.slideStep = 20;
    game.phase = "";
    std::vector<int> bands;
    int blits = 0;
    // Counts every blit and records the source row of each KEY blit, which picks the band: 0 for
    // the title, 20 for select, 40 for the game.
    blitObserver = [&](const BlitCall& call) {
      ++blits;
      if (call.picture->name == "KEY") bands.push_back(call.sourceY);
    };
    Timer1_Timer();
    blitObserver = nullptr;
    EXPECT_EQ(bands, c.band < 0 ? std::vector<int>{} : std::vector<int>{c.band}) << c.screen;
    // With no step for the screen, the tick must draw nothing at all.
    if (std::string(c.screen) == "NONE") {
      EXPECT_EQ(blits, 0);  // an unknown screen runs nothing but the music poll
    }
  }
}

TEST(Tick, TitleFadeInRunsTenTicksThenTheTitleMusic) {
  GameFixture f;
  // Ticks 1 to 9 stay on the fade with no media command; the tenth switches to TITLE, resets the
  // tick and opens TITLE.MID by its full path.
  for (int t = 0; t < 9; ++t) {
    Timer1_Timer();
    EXPECT_EQ(game.screen, "TIN") << t;
    EXPECT_TRUE(f.fake.media.empty()) << t;
  }
  Timer1_Timer();
  EXPECT_EQ(game.screen, "TITLE");
  EXPECT_EQ(game.tick, 0);
  ASSERT_FALSE(f.fake.media.empty());
  EXPECT_EQ(f.fake.media[0], "send open \"" + f.dir.string() + "/TITLE.MID\" alias bgm");
}

TEST(Tick, ClosingDuringTheFirstFadeSendsNoMusicCommand) {
  GameFixture f;
  Timer1_Timer();
  // F9 ends the program before the fade finishes, so the title music is never opened.
  Form_KeyDown(vbKeyF9, 0);
  EXPECT_TRUE(f.fake.ended);
  EXPECT_TRUE(f.fake.media.empty());
  EXPECT_EQ(f.fake.sounds.size(), 1u);  // the click of the exit command
}

// Times are in microseconds and a tick lasts 50000 (50 ms); deadlines count from the scheduler's
// start, not from when a tick ran.
TEST(Scheduler, KeepsAbsoluteDeadlinesAndDoesNotMakeUpMissedTicks) {
  TickScheduler s(0);
  std::int64_t now = 0;
  int ticks = 0;
  // Ticks that each start up to 3 ms late do not drift: 10000 ticks end at 500 s.
  while (ticks < 10000) {
    // Each tick runs 0, 1, 2 or 3 ms after its deadline in turn; since lateness is not carried
    // forward, the deadline after 10000 ticks is 10001 × 50000.
    now = s.next() + (ticks % 4) * 1000;
    ASSERT_TRUE(s.Due(now));
    s.Ran(now);
    ++ticks;
  }
  EXPECT_EQ(s.next(), 10001LL * 50000);
  // A stall of 1 s: one late tick runs, and the next falls 50 ms after it, not at once.
  now = s.next() + 1000000;
  ASSERT_TRUE(s.Due(now));
  s.Ran(now);
  EXPECT_FALSE(s.Due(now + 1));
  EXPECT_EQ(s.Wait(now), 50000);
}

}  // namespace
}  // namespace sofnar
