#pragma once
// Cell codes and the four kinds of piece.

namespace sofnar {

constexpr int kOpen = 0;
constexpr int kCovered = 1;
constexpr int kMouse = 2;
constexpr int kCrocodile = 3;
constexpr int kBird = 4;
constexpr int kElephant = 5;

inline bool IsPiece(int code) {
  return code >= kMouse && code <= kElephant;
}

// A piece's extent in cells along a row (width) and along a column (height). A move shifts a
// piece by its own extent, so an elephant always moves two cells.
struct PieceSize {
  int width;
  int height;
};

inline PieceSize SizeOf(int type) {
  switch (type) {
    case kCrocodile:
      return {2, 1};
    case kBird:
      return {1, 2};
    case kElephant:
      return {2, 2};
    default:
      return {1, 1};
  }
}

enum class Direction { Up, Down, Left, Right };

}  // namespace sofnar
