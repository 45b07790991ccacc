// Rgba: one 8-bit colour with straight alpha, as callers name colours, plus the packed form
// the pixel buffers use (R, G, B, A bytes in memory on little-endian hosts: x86, ARM, WebAssembly).
#pragma once

#include <algorithm>
#include <cstdint>

struct Rgba {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  uint8_t a = 0;

  // Channels in 0..1, clamped; the widget layer multiplies its alphas into `a` before calling.
  static Rgba FromFloat(float r, float g, float b, float a) {
    auto byte = [](float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {byte(r), byte(g), byte(b), byte(a)};
  }

  static Rgba Unpack(uint32_t p) { return {uint8_t(p), uint8_t(p >> 8), uint8_t(p >> 16), uint8_t(p >> 24)}; }

  uint32_t Pack() const { return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16 | uint32_t(a) << 24; }

  // The same colour with premultiplied channels, packed.
  uint32_t PackPremultiplied() const {
    auto mul = [this](uint8_t c) { return uint32_t((c * a + 127) / 255); };
    return mul(r) | mul(g) << 8 | mul(b) << 16 | uint32_t(a) << 24;
  }

  bool operator==(const Rgba&) const = default;
};
