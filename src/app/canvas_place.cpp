#include "app/canvas_place.h"

#include <cmath>

#include "gfx/canvas.h"

namespace sofnar {

// The canvas is centred in the client area itself. Fixed amounts for a window frame would put the
// key bar out of sight under window managers that report no frame.
CanvasPlace CenterCanvas(int clientWidth, int clientHeight, int scale) {
  return {static_cast<int>(std::lround((clientWidth - kCanvasWidth * scale) / 2.0)),
          static_cast<int>(std::lround((clientHeight - kCanvasHeight * scale) / 2.0)), scale};
}

bool CanvasPointAt(const CanvasPlace& place, int clientX, int clientY, int& x, int& y) {
  const int dx = clientX - place.left;
  const int dy = clientY - place.top;
  if (dx < 0 || dy < 0) return false;
  x = dx / place.scale;
  y = dy / place.scale;
  return x < kCanvasWidth && y < kCanvasHeight;
}

}  // namespace sofnar
