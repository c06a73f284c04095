#pragma once
#include <SDL.h>

#include "app/tick_scheduler.h"

namespace sofnar {

// The game's one window with the canvas shown in the middle of its client area.
class Window {
 public:
  bool Open();
  void Close();
  // Shows the canvas as it is now.
  void Present();
  // Places the canvas anew; run on every size change and activation.
  void CenterCanvas();
  void Maximize();
  void Restore();
  // A size change has arrived; a pending restore makes the window fixed-size again.
  void SizeChanged();
  // The canvas pixel under a window position, or false when it is not on the canvas.
  bool CanvasPoint(int windowX, int windowY, int& x, int& y) const;
  SDL_Window* handle() const { return window_; }

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  CanvasPlace place_{0, 0};
  bool restoring_ = false;
};

}  // namespace sofnar
