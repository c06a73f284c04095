#include "platform/window.h"

#include <algorithm>
#include <cstdio>
#include <vector>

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

namespace {

// The canvas rows that changed, as bands of neighbouring rows, each as wide as its widest change;
// a frame that changed in many places is one band.
std::vector<PixelRect> ChangedBands(const RowSpans& changed) {
  constexpr std::size_t kMostBands = 8;
  std::vector<PixelRect> bands;
  for (int y = 0; y < kCanvasHeight; ++y) {
    if (changed.Empty(y)) continue;
    const bool joins = !bands.empty() && bands.back().y + bands.back().h == y;
    if (!joins) bands.push_back({changed.from[y], y, 0, 0});
    PixelRect& b = bands.back();
    const int right = std::max(b.x + b.w, static_cast<int>(changed.to[y]));
    b.x = std::min(b.x, static_cast<int>(changed.from[y]));
    b.w = right - b.x;
    b.h = y + 1 - b.y;
  }
  if (bands.size() <= kMostBands) return bands;
  PixelRect all = bands.front();
  for (const PixelRect& b : bands) {
    const int right = std::max(all.x + all.w, b.x + b.w);
    all.x = std::min(all.x, b.x);
    all.w = right - all.x;
  }
  all.h = bands.back().y + bands.back().h - all.y;
  return {all};
}

}  // namespace

// The window's pixels keep the last frame, so only what changed on the canvas since is copied
// and handed to the X server; the black around it is drawn when the window is new, resized or
// uncovered, and then the whole canvas with it.
void Window::Present() {
  const RowSpans changed = TakeCanvasChanges();
  SDL_Surface* screen = SDL_GetWindowSurface(window_);
  if (screen == nullptr) {
    repaintAll_ = true;
    return;
  }
  if (screen != shownSurface_ || screen->pixels != shownPixels_ || screen->w != shownWidth_ ||
      screen->h != shownHeight_) {
    shownSurface_ = screen;
    shownPixels_ = screen->pixels;
    shownWidth_ = screen->w;
    shownHeight_ = screen->h;
    repaintAll_ = true;
  }
  SDL_Surface* target = Target(screen);
  if (target == nullptr || SDL_LockSurface(target) != 0) {
    repaintAll_ = true;
    return;
  }
  if (repaintAll_) SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
  const std::vector<PixelRect> bands =
      repaintAll_ ? std::vector<PixelRect>{{0, 0, kCanvasWidth, kCanvasHeight}}
                  : ChangedBands(changed);
  std::vector<SDL_Rect> rects;
  for (const PixelRect& b : bands) {
    const PixelRect drawn =
        CopyScaled(Pic.pixels.data() + static_cast<std::ptrdiff_t>(b.y) * kCanvasWidth + b.x,
                   kCanvasWidth, b.w, b.h, place_.scale, place_.left + b.x * place_.scale,
                   place_.top + b.y * place_.scale, static_cast<std::uint32_t*>(target->pixels),
                   target->w, target->h, target->pitch, target->format->Amask);
    if (drawn.w > 0 && drawn.h > 0) rects.push_back({drawn.x, drawn.y, drawn.w, drawn.h});
  }
  SDL_UnlockSurface(target);
  if (repaintAll_) rects = {{0, 0, screen->w, screen->h}};
  if (target != screen) {
    for (SDL_Rect r : rects)
      SDL_BlitSurface(target, &r, screen, &r);
  }
  if (!rects.empty())
    SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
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
