// The floor of the running game's cost: a window that only presents a 500 × 380 canvas 20 times a
// second, through the game's own window code and tick scheduler, and does nothing else.
//   sofnar-bare-present [SECONDS] [SCALE]
// Runs for SECONDS (default: until the window is closed).
#include <SDL.h>

#include <cstdint>
#include <cstdlib>

#include "app/tick_scheduler.h"
#include "gfx/canvas.h"
#include "platform/window.h"

namespace {

std::int64_t NowMicros() {
  static const double perMicro = static_cast<double>(SDL_GetPerformanceFrequency()) / 1e6;
  return static_cast<std::int64_t>(static_cast<double>(SDL_GetPerformanceCounter()) / perMicro);
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 0;
  const int scale = argc > 2 ? std::atoi(argv[2]) : 1;
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) return 1;
  sofnar::Window window;
  if (!window.Open(scale < 1 ? 1 : scale)) return 1;
  SDL_SetWindowTitle(window.handle(), "Sofnar bare present");
  const std::int64_t start = NowMicros();
  sofnar::TickScheduler scheduler(start);
  for (bool running = true; running;) {
    SDL_Event e;
    const int waitMs = static_cast<int>((scheduler.Wait(NowMicros()) + 999) / 1000);
    if (waitMs > 0 ? SDL_WaitEventTimeout(&e, waitMs) : SDL_PollEvent(&e)) {
      do {
        if (e.type == SDL_QUIT) running = false;
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED)
          window.Exposed();
      } while (SDL_PollEvent(&e));
    }
    const std::int64_t now = NowMicros();
    if (scheduler.Due(now)) {
      scheduler.Ran(now);
      sofnar::Pic.pixels[0] += 1;  // a frame that differs from the last, shown whole
      sofnar::CanvasWrittenDirectly();
      window.Present();
      if (seconds > 0 && now - start > static_cast<std::int64_t>(seconds * 1e6)) running = false;
    }
  }
  window.Close();
  SDL_Quit();
  return 0;
}
