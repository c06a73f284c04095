#include "app/tick_scheduler.h"

#include <cmath>

namespace sofnar {

// The canvas is centred in the client area itself. Fixed amounts for a window frame would put the
// key bar out of sight under window managers that report no frame.
CanvasPlace CenterCanvas(int clientWidth, int clientHeight) {
  return {static_cast<int>(std::lround((clientWidth - 500) / 2.0)),
          static_cast<int>(std::lround((clientHeight - 380) / 2.0))};
}

}  // namespace sofnar
