/*
 * Implements the Platform interface on SDL2. Window requests go to the Window, media commands and
 * sounds go to the MediaPlayer, and messages go to stderr and then to an SDL message box. When the
 * desktop refuses that box, MessageBox runs the game's message panel instead, with NextPanelEvent
 * as its event source and Window::Present to show it. A close request the panel consumed is then
 * pushed again as SDL_QUIT. Randomize seeds the 64-bit Mersenne Twister that Rnd draws from.
 */
#include "platform/sdl_platform.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "app/events.h"
#include "gfx/message_panel.h"
#include "platform/key_mapping.h"

namespace sofnar {

void SdlPlatform::CloseWindow() {
  int cancel = 0;
  Form_Unload(cancel);
}

int SdlPlatform::mciSendStringA(const std::string& command, char* answer, int answerLength) {
  return media_.SendString(command, answer, answerLength);
}

void SdlPlatform::mciExecute(const std::string& command) {
  std::string error;
  // A failed command is reported through MessageBox with the command and the player's error text;
  // a success says nothing.
  if (!media_.Execute(command, error)) MessageBox("Media command \"" + command + "\": " + error);
}

// The flags are ignored; the path goes to the media player as given.
void SdlPlatform::sndPlaySoundA(const std::string& path, unsigned /*flags*/) {
  media_.PlaySound(path);
}

void SdlPlatform::MessageBox(const std::string& text) {
  std::fprintf(stderr, "Sofnar: %s\n", text.c_str());
  // SDL returns 0 once the box has been shown and dismissed. The text has already gone to stderr,
  // so it is kept even if neither a box nor the panel appears.
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Sofnar", text.c_str(), window_.handle()) == 0)
    return;
  // No box on this desktop (an X server without core fonts, say): the game's own panel instead.
  const bool closeAsked = HoldMessagePanel(
      text, [this] { return NextPanelEvent(); }, [this] { window_.Present(); });
  // The panel consumed the close event itself, so a new SDL_QUIT is pushed for the game's own loop
  // to find.
  if (closeAsked) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
  }
}

PanelEvent SdlPlatform::NextPanelEvent() {
  SDL_Event e;
  // Blocks until an event arrives. Events the switch does not return for, such as mouse motion or
  // other window events, are dropped and the wait goes on.
  while (SDL_WaitEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        return {PanelEvent::kClose};
      case SDL_KEYDOWN:
        // A key still held from before the message repeats; only a fresh press answers it.
        if (!e.key.repeat) return {PanelEvent::kKey, VirtualKeyOf(e.key.keysym)};
        break;
      case SDL_MOUSEBUTTONDOWN:
        return {PanelEvent::kPress};
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_CLOSE:
            return {PanelEvent::kClose};
          // Each of these tells the window its size may differ, then asks the panel to draw again.
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_RESIZED:
          case SDL_WINDOWEVENT_MAXIMIZED:
          case SDL_WINDOWEVENT_RESTORED:
            window_.SizeChanged();
            return {PanelEvent::kRedraw};
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            window_.CenterCanvas();
            return {PanelEvent::kRedraw};
          case SDL_WINDOWEVENT_EXPOSED:
            window_.Exposed();
            return {PanelEvent::kRedraw};
          default:
            break;
        }
        break;
      default:
        break;
    }
  }
  // SDL_WaitEvent returns 0 only on an error; the panel is then told the window is lost instead of
  // waiting forever.
  std::fprintf(stderr, "Sofnar: no more window events: %s\n", SDL_GetError());
  return {PanelEvent::kLost};
}

void SdlPlatform::Randomize() {
  // Seeded from the high-resolution clock's tick count, so runs differ; before this call the
  // engine keeps its default seed.
  random_.seed(static_cast<std::uint64_t>(
      std::chrono::high_resolution_clock::now().time_since_epoch().count()));
}

double SdlPlatform::Rnd() {
  return std::uniform_real_distribution<double>(0.0, 1.0)(random_);
}

FileLocations LocateGameFiles() {
  // SDL_GetBasePath may return null, and the current folder is used then. The SDL string is freed
  // after it is copied; SDL_free takes null too.
  char* base = SDL_GetBasePath();
  const std::string exeDir = base != nullptr ? base : ".";
  SDL_free(base);
  return LocateFiles(exeDir, SOFNAR_INSTALLED_DATA_DIR, std::getenv("XDG_DATA_HOME"), HomeFolder());
}

}  // namespace sofnar
