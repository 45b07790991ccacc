// The canvas's blend, Blend(p, c, t) = p + (c - p) * clamp(t, 0, 1) in floats truncated to a
// byte, and a table of its results for every old byte of each channel, so that a blended
// stamp is four look-ups a pixel. The table is kept and made again only when the colour or
// the strengths change.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/render/Rgba.h"

inline std::uint8_t Blend(std::uint8_t p, std::uint8_t c, float t) {
  const float fp = static_cast<float>(p);
  return static_cast<std::uint8_t>(fp + (static_cast<float>(c) - fp) * std::clamp(t, 0.0f, 1.0f));
}

class BlendTable {
 public:
  // Blends towards `color`, R, G and B with strength colorT, A with alphaT.
  void Prepare(Rgba color, float colorT, float alphaT) {
    if (ready && color == target && colorT == colorStrength && alphaT == alphaStrength) return;
    const std::uint8_t c[4] = {color.r, color.g, color.b, color.a};
    for (int k = 0; k < 4; ++k)
      for (int p = 0; p < 256; ++p) channel[k][p] = Blend(static_cast<std::uint8_t>(p), c[k], k == 3 ? alphaT : colorT);
    target = color, colorStrength = colorT, alphaStrength = alphaT, ready = true;
  }
  // A packed pixel blended.
  std::uint32_t Apply(std::uint32_t p) const {
    return channel[0][p & 0xFF] | channel[1][p >> 8 & 0xFF] << 8 | channel[2][p >> 16 & 0xFF] << 16 |
           static_cast<std::uint32_t>(channel[3][p >> 24]) << 24;
  }

 private:
  std::array<std::array<std::uint8_t, 256>, 4> channel{};
  Rgba target;
  float colorStrength = 0, alphaStrength = 0;
  bool ready = false;
};
