#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace sofnar {

// Pixels are 0x00RRGGBB, so the raster operations act bitwise on every colour channel at once:
// black is all bits 0, white all bits 1 in each channel.
using Pixel = std::uint32_t;
constexpr Pixel kBlack = 0x000000;
constexpr Pixel kWhite = 0xFFFFFF;

struct Picture {
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<Pixel> pixels;

  bool empty() const { return pixels.empty(); }
  const Pixel& at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
  Pixel& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

Picture MakePicture(std::string name, int width, int height, Pixel fill = kBlack);

}  // namespace sofnar
