// The 4-connected area fill behind every canvas fill: it takes the whole connected area of
// the pixels that may join, a run of a row at a time, each pixel once.
//
// `open(i)` says whether the pixel at index i (x + y * width) may join now; `take(i)` paints
// or marks it, after which open(i) must be false. The seed must be open. The area taken is
// the same set of pixels a breadth-first walk over the four neighbours would take; only the
// order differs, which no fill depends on.
#pragma once

#include <cstddef>
#include <vector>

template <class Open, class Take>
void SpanFill(int width, int height, int seedX, int seedY, Open open, Take take) {
  // A run [xl, xr] of row y already taken; the row y + dy next to it is to be explored.
  struct Segment {
    int y, xl, xr, dy;
  };
  std::vector<Segment> stack;
  auto push = [&](int y, int xl, int xr, int dy) {
    if (y + dy >= 0 && y + dy < height) stack.push_back({y, xl, xr, dy});
  };
  push(seedY, seedX, seedX, 1);
  push(seedY + 1, seedX, seedX, -1);
  while (!stack.empty()) {
    const Segment s = stack.back();
    stack.pop_back();
    const int y = s.y + s.dy, x1 = s.xl, x2 = s.xr, dy = s.dy;
    const std::size_t row = static_cast<std::size_t>(y) * width;
    int x = x1;
    while (x >= 0 && open(row + x)) take(row + x--);
    // Nothing open at x1: look for the first open pixel further along the run above.
    bool skipping = x >= x1;
    int left = x + 1;
    if (!skipping) {
      if (left < x1) push(y, left, x1 - 1, -dy);  // the run reaches past the parent on the left
      x = x1 + 1;
    }
    do {
      if (!skipping) {
        while (x < width && open(row + x)) take(row + x++);
        push(y, left, x - 1, dy);
        if (x > x2 + 1) push(y, x2 + 1, x - 1, -dy);  // and past it on the right
      }
      skipping = false;
      for (++x; x <= x2 && !open(row + x); ++x) {
      }
      left = x;
    } while (x <= x2);
  }
}
