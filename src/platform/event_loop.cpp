#include "platform/event_loop.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/events.h"
#include "app/game_state.h"
#include "app/tick_scheduler.h"
#include "platform/audio_libraries.h"
#include "platform/key_mapping.h"
#include "platform/sdl_platform.h"
#include "platform/state_log.h"

namespace sofnar {

namespace {

std::int64_t NowMicros() {
  static const double perMicro = static_cast<double>(SDL_GetPerformanceFrequency()) / 1e6;
  return static_cast<std::int64_t>(static_cast<double>(SDL_GetPerformanceCounter()) / perMicro);
}

int ShiftState() {
  const SDL_Keymod mod = SDL_GetModState();
  return ((mod & KMOD_SHIFT) ? 1 : 0) | ((mod & KMOD_CTRL) ? 2 : 0) | ((mod & KMOD_ALT) ? 4 : 0);
}

int ButtonCode(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_RIGHT:
      return 2;
    case SDL_BUTTON_MIDDLE:
      return 4;
    default:
      return 1;
  }
}

void HandleEvent(const SDL_Event& e, Window& window, SdlPlatform& machine, StateLog& stateLog) {
  switch (e.type) {
    case SDL_QUIT:
      machine.CloseWindow();
      break;
    case SDL_KEYDOWN:
      // A held key repeats, and every repeat is a command of its own.
      if (const int key = VirtualKeyOf(e.key.keysym)) {
        stateLog.Input("key " + std::to_string(key));
        Form_KeyDown(key, ShiftState());
      }
      break;
    case SDL_MOUSEBUTTONDOWN: {
      int x = 0, y = 0;
      if (window.CanvasPoint(e.button.x, e.button.y, x, y)) {
        stateLog.Input("press " + std::to_string(x) + "," + std::to_string(y));
        Pic_MouseDown(ButtonCode(e.button.button), ShiftState(), x, y);
      }
      break;
    }
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          machine.CloseWindow();
          break;
        // The window manager can maximize and restore the window too (a double click on the title
        // bar): the game's flag follows, so that the next R does what it says.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
          if (window.SizeChanged()) game.maximized = 0;
          window.Present();
          break;
        case SDL_WINDOWEVENT_MAXIMIZED:
          window.Maximized();
          game.maximized = 1;
          window.Present();
          break;
        case SDL_WINDOWEVENT_RESTORED:
          if (window.Restored()) game.maximized = 0;
          window.Present();
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_SHOWN:
          window.CenterCanvas();
          window.Present();
          break;
        case SDL_WINDOWEVENT_EXPOSED:
          window.Exposed();
          window.Present();
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
}

// SOFNAR_TICK_LOG=<file> writes, for measuring from outside, "frame T" when the first frame is
// on the screen, then "T W" for every tick: when it began and how long its own work took (the
// tick and its present), in microseconds on SDL's clock. Off unless asked for; buffered, so a
// tick costs a formatted line and no system call.
class TickLog {
 public:
  TickLog() {
    const char* path = std::getenv("SOFNAR_TICK_LOG");
    if (path != nullptr && *path != '\0') file_ = std::fopen(path, "w");
  }
  ~TickLog() {
    if (file_ != nullptr) std::fclose(file_);
  }
  TickLog(const TickLog&) = delete;
  TickLog& operator=(const TickLog&) = delete;
  // Written out at once, so that a script can wait for the first frame without watching the screen.
  void FirstFrame(std::int64_t micros) {
    if (file_ == nullptr) return;
    std::fprintf(file_, "frame %lld\n", static_cast<long long>(micros));
    std::fflush(file_);
  }
  void Tick(std::int64_t start, std::int64_t end) {
    if (file_ == nullptr) return;
    std::fprintf(file_, "%lld %lld\n", static_cast<long long>(start),
                 static_cast<long long>(end - start));
  }

 private:
  std::FILE* file_ = nullptr;
};

}  // namespace

int RunGame(const GameOptions& options) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "Sofnar: cannot start SDL: %s\n", SDL_GetError());
    return 1;
  }
  Window window;
  if (!window.Open(options.scale)) {
    SDL_Quit();
    return 1;
  }
  SDL_StopTextInput();

  {
    SdlPlatform machine(window, LocateGameFiles());
    SetPlatform(&machine);
    Form_Load();
    TickLog tickLog;
    StateLog stateLog;
    // The black window comes first; the sound libraries are loaded and the pictures decoded
    // while the first tick is awaited.
    window.Present();
    TickScheduler scheduler(NowMicros());
    tickLog.FirstFrame(NowMicros());
    AudioLibraryPreload audioLibraries;
    window.ShowIcon();
    while (!machine.ended()) {
      SDL_Event e;
      const std::int64_t waitMicros = scheduler.Wait(NowMicros());
      const int waitMs = static_cast<int>((waitMicros + 999) / 1000);
      if (waitMs > 0 ? SDL_WaitEventTimeout(&e, waitMs) : SDL_PollEvent(&e)) {
        HandleEvent(e, window, machine, stateLog);
        while (!machine.ended() && SDL_PollEvent(&e))
          HandleEvent(e, window, machine, stateLog);
      }
      if (machine.ended()) break;
      const std::int64_t now = NowMicros();
      if (scheduler.Due(now)) {
        scheduler.Ran(now);
        Timer1_Timer();
        stateLog.Ticked();
        window.Present();
        tickLog.Tick(now, NowMicros());
      }
    }
    SetPlatform(nullptr);
  }
  window.Close();
  SDL_Quit();
  return 0;
}

}  // namespace sofnar
