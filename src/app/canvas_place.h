#pragma once
// Where the canvas stands in the window's client area, and which canvas pixel a press hits.

namespace sofnar {

struct CanvasPlace {
  int left;
  int top;
  int scale = 1;  // each canvas pixel shown as scale × scale window pixels
};

// In the middle of the client area, shown `scale` times bigger.
CanvasPlace CenterCanvas(int clientWidth, int clientHeight, int scale = 1);

// The canvas pixel under a point of the client area; false when the point is off the canvas.
bool CanvasPointAt(const CanvasPlace& place, int clientX, int clientY, int& x, int& y);

}  // namespace sofnar
