// PixelRect: an integer rectangle in target pixels (x, y of the top-left corner, width, height),
// used for clip rectangles and source sub-rectangles.
#pragma once

#include <algorithm>

struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  int Right() const { return x + width; }
  int Bottom() const { return y + height; }
  bool Empty() const { return width <= 0 || height <= 0; }

  PixelRect Intersect(const PixelRect& o) const {
    int left = std::max(x, o.x);
    int top = std::max(y, o.y);
    int right = std::min(Right(), o.Right());
    int bottom = std::min(Bottom(), o.Bottom());
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
  }

  // The smallest rectangle holding both; an empty one adds nothing.
  PixelRect Union(const PixelRect& o) const {
    if (o.Empty()) return *this;
    if (Empty()) return o;
    int left = std::min(x, o.x);
    int top = std::min(y, o.y);
    return {left, top, std::max(Right(), o.Right()) - left, std::max(Bottom(), o.Bottom()) - top};
  }

  bool operator==(const PixelRect&) const = default;
};
