#include "platform/window.h"

#include <cstdio>

#include "gfx/canvas.h"
#include "gfx/catalogue.h"

namespace sofnar {

namespace {

constexpr int kClientWidth = 501;
constexpr int kClientHeight = 385;

void SetIcon(SDL_Window* window) {
  const Picture& icon = Pics().ICON;
  if (icon.empty()) return;
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Pixel*>(icon.pixels.data()), icon.width,
                                         icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGB888);
  if (surface == nullptr) return;
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}

}  // namespace

bool Window::Open() {
  // The software renderer is exact to the pixel and costs a fraction of the OpenGL one here.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  window_ = SDL_CreateWindow("Sofnar", 82, 70, kClientWidth, kClientHeight, SDL_WINDOW_SHOWN);
  if (window_ == nullptr) {
    std::fprintf(stderr, "Sofnar: cannot open the window: %s\n", SDL_GetError());
    return false;
  }
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (renderer_ != nullptr) {
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                 kCanvasWidth, kCanvasHeight);
  }
  if (renderer_ == nullptr || texture_ == nullptr) {
    std::fprintf(stderr, "Sofnar: cannot draw in the window: %s\n", SDL_GetError());
    return false;
  }
  SetIcon(window_);
  CenterCanvas();
  return true;
}

void Window::Close() {
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
}

void Window::Present() {
  SDL_UpdateTexture(texture_, nullptr, Pic.pixels.data(), kCanvasWidth * 4);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const SDL_Rect where{place_.left, place_.top, kCanvasWidth, kCanvasHeight};
  SDL_RenderCopy(renderer_, texture_, nullptr, &where);
  SDL_RenderPresent(renderer_);
}

void Window::CenterCanvas() {
  int w = kClientWidth, h = kClientHeight;
  if (renderer_ != nullptr) SDL_GetRendererOutputSize(renderer_, &w, &h);
  place_ = sofnar::CenterCanvas(w, h);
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
  SDL_SetWindowSize(window_, kClientWidth, kClientHeight);
}

// Making the window fixed-size while it is still maximized would make the window manager restore
// it at once, so that waits until the normal size is back.
void Window::SizeChanged() {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  if (restoring_ && w == kClientWidth && h == kClientHeight) {
    SDL_SetWindowResizable(window_, SDL_FALSE);
    restoring_ = false;
  }
  CenterCanvas();
}

bool Window::CanvasPoint(int windowX, int windowY, int& x, int& y) const {
  x = windowX - place_.left;
  y = windowY - place_.top;
  return x >= 0 && x < kCanvasWidth && y >= 0 && y < kCanvasHeight;
}

}  // namespace sofnar
