// InkBounds: the smallest rectangle holding every pixel of an image that differs from a
// background colour, and how many there are; what render tests assert on.
#pragma once

#include "platform/render/Image.h"
#include "platform/render/PixelRect.h"

struct Ink {
  PixelRect bounds;
  int count = 0;
};

inline Ink InkOf(const Image& image, Rgba background) {
  Ink ink;
  int left = image.Width(), top = image.Height(), right = -1, bottom = -1;
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x)
      if (image.At(x, y) != background) {
        ++ink.count;
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x);
        bottom = std::max(bottom, y);
      }
  if (ink.count > 0) ink.bounds = {left, top, right - left + 1, bottom - top + 1};
  return ink;
}
