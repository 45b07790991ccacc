// BenchSprites: the pictures the render benchmarks composite, made in code so every run draws
// the same pixels: soft-edged discs like the game's ingredient sprites, and an opaque backdrop.
#pragma once

#include "platform/render/Image.h"

#include <algorithm>
#include <cmath>

// A premultiplied disc filling a size x size square, with a one-pixel soft rim and a colour ramp.
inline Image MakeDiscSprite(int size) {
  Image image(size, size);
  float r = float(size) / 2;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float d = std::hypot(float(x) + 0.5f - r, float(y) + 0.5f - r);
      float coverage = std::clamp(r - d, 0.0f, 1.0f);
      image.Set(x, y,
                Rgba::FromFloat(0.9f, float(x) / float(size), float(y) / float(size),
                                coverage * 0.9f + 0.1f * (coverage > 0)));
    }
  image.Premultiply();
  return image;
}

// An opaque vertical gradient, the kind of full-screen background every frame starts with.
inline Image MakeBackdrop(int width, int height) {
  Image image(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      image.Set(x, y, Rgba::FromFloat(1.0f, 0.8f - 0.4f * float(y) / float(height), 0.3f, 1.0f));
  image.Premultiply();
  return image;
}
