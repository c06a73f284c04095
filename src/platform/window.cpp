#include "platform/window.h"

#include <cstdio>

#include "gfx/canvas.h"
#include "gfx/catalogue.h"
#include "platform/scaled_copy.h"

namespace sofnar {

namespace {

constexpr int kClientWidth = 501;
constexpr int kClientHeight = 385;

// The canvas's own pixels, 0x00RRGGBB, can be written straight into the window's.
bool TakesCanvasPixels(const SDL_PixelFormat* f) {
  return f->BytesPerPixel == 4 && f->Rmask == 0xFF0000 && f->Gmask == 0x00FF00 &&
         f->Bmask == 0x0000FF;
}

}  // namespace

bool Window::Open(int scale) {
  scale_ = scale;
  // The window's own pixels, with no renderer in between: the cheapest exact way to show the
  // canvas.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // The click that brings the window to the front is a command like any other.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  window_ = SDL_CreateWindow("Sofnar", 82, 70, kClientWidth * scale_, kClientHeight * scale_,
                             SDL_WINDOW_SHOWN);
  if (window_ == nullptr) {
    std::fprintf(stderr, "Sofnar: cannot open the window: %s\n", SDL_GetError());
    return false;
  }
  if (SDL_GetWindowSurface(window_) == nullptr) {
    std::fprintf(stderr, "Sofnar: cannot draw in the window: %s\n", SDL_GetError());
    return false;
  }
  CenterCanvas();
  return true;
}

void Window::ShowIcon() {
  const Picture& icon = Pics().ICON;
  if (icon.empty()) return;
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Pixel*>(icon.pixels.data()), icon.width,
                                         icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGB888);
  if (surface == nullptr) return;
  SDL_SetWindowIcon(window_, surface);
  SDL_FreeSurface(surface);
}

void Window::Close() {
  if (staging_ != nullptr) SDL_FreeSurface(staging_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  staging_ = nullptr;
  window_ = nullptr;
}

SDL_Surface* Window::Target(SDL_Surface* screen) {
  if (TakesCanvasPixels(screen->format)) return screen;
  if (staging_ == nullptr || staging_->w != screen->w || staging_->h != screen->h) {
    if (staging_ != nullptr) SDL_FreeSurface(staging_);
    staging_ = SDL_CreateRGBSurfaceWithFormat(0, screen->w, screen->h, 32, SDL_PIXELFORMAT_RGB888);
  }
  return staging_;
}

// Only the canvas changes from frame to frame; the black around it is drawn when the window is
// new, resized or uncovered.
void Window::Present() {
  SDL_Surface* screen = SDL_GetWindowSurface(window_);
  if (screen == nullptr) return;
  if (screen->w != shownWidth_ || screen->h != shownHeight_) {
    shownWidth_ = screen->w;
    shownHeight_ = screen->h;
    repaintAll_ = true;
  }
  SDL_Surface* target = Target(screen);
  if (target == nullptr) return;
  if (repaintAll_) SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
  if (SDL_LockSurface(target) != 0) return;
  const PixelRect drawn =
      CopyScaled(Pic.pixels.data(), kCanvasWidth, kCanvasHeight, place_.scale, place_.left,
                 place_.top, static_cast<std::uint32_t*>(target->pixels), target->w, target->h,
                 target->pitch, target->format->Amask);
  SDL_UnlockSurface(target);
  SDL_Rect rect{drawn.x, drawn.y, drawn.w, drawn.h};
  if (repaintAll_) rect = {0, 0, screen->w, screen->h};
  if (target != screen) {
    SDL_Rect to = rect;
    SDL_BlitSurface(target, &rect, screen, &to);
  }
  if (repaintAll_) {
    SDL_UpdateWindowSurface(window_);
  } else if (rect.w > 0 && rect.h > 0) {
    SDL_UpdateWindowSurfaceRects(window_, &rect, 1);
  }
  repaintAll_ = false;
}

void Window::CenterCanvas() {
  int w = kClientWidth * scale_, h = kClientHeight * scale_;
  if (window_ != nullptr) SDL_GetWindowSize(window_, &w, &h);
  place_ = sofnar::CenterCanvas(w, h, scale_);
  repaintAll_ = true;
}

// A fixed-size window cannot be maximized, so it becomes resizable for as long as it is.
void Window::Maximize() {
  restoring_ = false;
  SDL_SetWindowResizable(window_, SDL_TRUE);
  SDL_MaximizeWindow(window_);
}

void Window::Restore() {
  restoring_ = true;
  SDL_RestoreWindow(window_);
  SDL_SetWindowSize(window_, kClientWidth * scale_, kClientHeight * scale_);
}

// The window manager maximized the window itself (its title bar, a key of its own).
void Window::Maximized() {
  restoring_ = false;
}

// The window manager brings back the size from before the maximize, the normal one; asking for it
// as well would make it place the window anew. A window that comes back from being minimized is
// "restored" too, maximized or not, so only the normal size ends the maximized state.
bool Window::Restored() {
  restoring_ = true;
  return FixWhenNormal();
}

bool Window::SizeChanged() {
  const bool fixed = FixWhenNormal();
  CenterCanvas();
  return fixed;
}

// Making the window fixed-size while it is still maximized would make the window manager restore
// it at once, so that waits until the normal size is back.
bool Window::FixWhenNormal() {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  if (!restoring_ || w != kClientWidth * scale_ || h != kClientHeight * scale_) return false;
  SDL_SetWindowResizable(window_, SDL_FALSE);
  restoring_ = false;
  return true;
}

bool Window::CanvasPoint(int windowX, int windowY, int& x, int& y) const {
  return CanvasPointAt(place_, windowX, windowY, x, y);
}

}  // namespace sofnar
