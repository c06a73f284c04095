// One tick of each screen, timed against the floor: one copy of the whole canvas, the least any
// tick that repaints the screen can cost. docs/performance.md gives each tick as a multiple of it.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "app/events.h"
#include "app/game_state.h"
#include "bench_platform.h"
#include "files/pair_codec.h"
#include "files/stage_file.h"
#include "gfx/canvas.h"
#include "gfx/catalogue.h"

#ifdef SOFNAR_HAVE_SOLVER
#include "solver.h"
#endif

namespace sofnar::bench {
namespace {

// Fourteen pieces of every kind with room to move: the busiest game screen the stages give.
const char* const kBusyField[] = {
    "M.M.M.M.M.",  //
    "M.M.M.....",  //
    "C#.C#.....",  //
    "B.B.......",  //
    "#.#.......",  //
    "E#.E#.....",  //
    "##.##.....",  //
    "..........",  //
    "#########.",  //
    "##########",
};

std::string BusyStageFile() {
  Grid g{};
  for (int r = 1; r <= 10; ++r) {
    for (int c = 1; c <= 10; ++c) {
      const char ch = kBusyField[r - 1][c - 1];
      g[r][c] = ch == '.' ? 0 : ch == 'M' ? 2 : ch == 'C' ? 3 : ch == 'B' ? 4 : ch == 'E' ? 5 : 1;
    }
  }
  const std::string item = EncodeCellPairs(g);
  std::string text;
  for (int n = 0; n < 9; ++n)
    text += item + "\r\n";
  return text;
}

// Everything a tick reads and writes, so a screen that ends can be started again.
struct Snapshot {
  GameState state = game;
  Picture pic = Pic, yobi = YOBI, yobi2 = YOBI2;
  void Restore() const {
    game = state;
    Pic = pic;
    YOBI = yobi;
    YOBI2 = yobi2;
    CanvasWrittenDirectly();
  }
};

void Press(int key) {
  Form_KeyDown(key, 0);
}

// Ticks of one screen: whenever the screen has moved on (or `done` says so), the state it
// started from is put back, outside the timing.
template <typename Done>
void TickScreen(benchmark::State& state, const Snapshot& start, Done done) {
  start.Restore();
  for (auto _ : state) {
    if (done()) {
      state.PauseTiming();
      start.Restore();
      state.ResumeTiming();
    }
    Timer1_Timer();
  }
}

void GoToSelect(BenchGame& g) {
  g.TickUntil("TITLE");
  Press(vbKeySpace);
  g.TickUntil("SEL");
}

void GoToGame(BenchGame& g) {
  GoToSelect(g);
  Press(vbKeySpace);
  g.TickUntil("GAME", "CLICK");
}

void floor_canvas_copy(benchmark::State& state) {
  BenchGame g(BusyStageFile());
  const Picture& title = Pics().TITLE;
  for (auto _ : state) {
    SetCanvasPicture(title);
    benchmark::DoNotOptimize(Pic.pixels.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(floor_canvas_copy);

void tick_title(benchmark::State& state) {
  BenchGame g(BusyStageFile());
  g.TickUntil("TITLE");
  for (auto _ : state)
    Timer1_Timer();
}
BENCHMARK(tick_title);

void tick_select(benchmark::State& state) {
  BenchGame g(BusyStageFile());
  GoToSelect(g);
  for (auto _ : state)
    Timer1_Timer();
}
BENCHMARK(tick_select);

// Every tick of the select screen repaints the whole canvas, so only the record is put back when a
// slide has ended. That copy of a few hundred bytes stays inside the timing: pausing the timer
// every fourth tick would cost more than the copy.
void tick_slide(benchmark::State& state) {
  BenchGame g(BusyStageFile());
  GoToSelect(g);
  Press(vbKeyRight);
  const GameState start = game;
  for (auto _ : state) {
    if (game.screen != "SEL2") game = start;
    Timer1_Timer();
  }
}
BENCHMARK(tick_slide);

void tick_select_out(benchmark::State& state) {
  BenchGame g(BusyStageFile());
  GoToSelect(g);
  Press(vbKeySpace);
  const Snapshot start;
  TickScreen(state, start, [] { return game.screen != "SELOUT"; });
}
BENCHMARK(tick_select_out);

// The last tick of the fade-in loads the stage, so this is the mean of ten ticks, one a load.
void tick_game_in(benchmark::State& state) {
  BenchGame g(BusyStageFile());
  GoToSelect(g);
  Press(vbKeySpace);
  g.TickUntil("GAMEIN");
  const Snapshot start;
  TickScreen(state, start, [] { return game.screen != "GAMEIN"; });
}
BENCHMARK(tick_game_in);

void tick_game_rest(benchmark::State& state) {
  BenchGame g(BusyStageFile());
  GoToGame(g);
  for (auto _ : state)
    Timer1_Timer();
  if (game.phase != "CLICK") state.SkipWithError("the game is not waiting for a move");
}
BENCHMARK(tick_game_rest);

// The first mouse steps right: nine ticks of animation, the last one landing the piece and
// passing the turn on, which rebuilds the covered board picture.
void tick_game_move(benchmark::State& state) {
  BenchGame g(BusyStageFile());
  GoToGame(g);
  Press(vbKeyRight);
  if (game.phase != "RIGHT") {
    state.SkipWithError("the first mouse cannot move right");
    return;
  }
  const Snapshot start;
  TickScreen(state, start, [] { return game.phase != "RIGHT"; });
}
BENCHMARK(tick_game_move);

#ifdef SOFNAR_HAVE_SOLVER
void solve_all_stages(benchmark::State& state) {
  std::ifstream in(SOFNAR_DATA_DIR "/STAGE.STG", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  std::vector<std::string> items;
  for (int n = 1; n <= 9; ++n) {
    const StageItem stage = ReadStageItem(text.str(), n);
    if (!stage.item) {
      state.SkipWithError(("data/STAGE.STG: " + stage.fault).c_str());
      return;
    }
    items.push_back(*stage.item);
  }
  for (auto _ : state) {
    for (const std::string& item : items) {
      auto moves = stage::SolveStage(item);
      benchmark::DoNotOptimize(moves);
    }
  }
}
BENCHMARK(solve_all_stages)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
}  // namespace sofnar::bench

BENCHMARK_MAIN();
