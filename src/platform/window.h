#pragma once
#include <SDL.h>

#include "app/canvas_place.h"

namespace sofnar {

// The game's one window with the canvas shown in the middle of its client area, `scale` times
// bigger when asked.
class Window {
 public:
  bool Open(int scale);
  void Close();
  // Gives the window its icon; the first call decodes every picture of the game.
  void ShowIcon();
  // Shows the canvas as it is now.
  void Present();
  // Places the canvas anew; run on every size change and activation.
  void CenterCanvas();
  void Maximize();
  void Restore();
  // A size change has arrived; a pending restore makes the window fixed-size again once it is
  // back at its normal size. Returns whether that happened now.
  bool SizeChanged();
  // The window manager maximized or restored the window; Restored returns whether the window is
  // fixed at its normal size again now.
  void Maximized();
  bool Restored();
  // The whole client area is drawn again on the next present (it was uncovered).
  void Exposed() { repaintAll_ = true; }
  // The canvas pixel under a window position, or false when it is not on the canvas.
  bool CanvasPoint(int windowX, int windowY, int& x, int& y) const;
  SDL_Window* handle() const { return window_; }

 private:
  bool FixWhenNormal();
  SDL_Surface* Target(SDL_Surface* screen);

  SDL_Window* window_ = nullptr;
  // Only when the window's pixels are not 32-bit XRGB: the canvas is scaled into this first.
  SDL_Surface* staging_ = nullptr;
  CanvasPlace place_{0, 0, 1};
  int scale_ = 1;
  // The window's pixels as last shown: a new surface holds nothing of the last frame.
  SDL_Surface* shownSurface_ = nullptr;
  void* shownPixels_ = nullptr;
  int shownWidth_ = 0, shownHeight_ = 0;
  bool repaintAll_ = true;
  bool restoring_ = false;
};

}  // namespace sofnar
