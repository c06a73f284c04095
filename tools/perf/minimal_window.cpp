// The least an SDL program does to show its first frame: the yardstick for the game's start-up.
// Opens a 501 × 385 window as the game does, shows it black through the window's own pixels,
// writes the time of that frame (microseconds on SDL's clock, CLOCK_MONOTONIC_RAW) to the file
// named by its first argument, and ends.
//   sofnar-minimal-window TIME_FILE
#include <SDL.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) return 1;
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Window* window = SDL_CreateWindow("Sofnar minimal", 82, 70, 501, 385, SDL_WINDOW_SHOWN);
  SDL_Surface* surface = window != nullptr ? SDL_GetWindowSurface(window) : nullptr;
  if (surface == nullptr) return 1;
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  SDL_UpdateWindowSurface(window);
  const double micros = static_cast<double>(SDL_GetPerformanceCounter()) * 1e6 /
                        static_cast<double>(SDL_GetPerformanceFrequency());
  if (std::FILE* f = std::fopen(argv[1], "w")) {
    std::fprintf(f, "frame %.0f\n", micros);
    std::fclose(f);
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
