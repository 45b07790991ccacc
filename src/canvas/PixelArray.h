// A canvas-sized byte array (the canvas, its mask, clearing, undo and lock copies): four
// bytes a pixel, R, G, B, A, pixel (x, y) from byte (x + y * width) * 4. The bytes live in
// 32-bit words, so whole pixels are read, compared and written at once (byte 0 of a pixel is
// the low byte of its word on the little-endian hosts the game runs on). Empty means absent.
// A new array's zeros cost no memory until its pixels are written or read.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "platform/ZeroedAllocator.h"
#include "platform/render/Rgba.h"

class PixelArray {
 public:
  PixelArray() = default;
  // `pixelCount` pixels, all bytes 0.
  explicit PixelArray(std::size_t pixelCount) : words(pixelCount) {}
  // Takes over `pixelWords`, one word a pixel.
  explicit PixelArray(ZeroedVector<std::uint32_t> pixelWords) : words(std::move(pixelWords)) {}

  bool empty() const { return words.empty(); }
  // In bytes, as the byte array it stands for.
  std::size_t size() const { return words.size() * 4; }
  std::size_t pixelCount() const { return words.size(); }

  std::uint8_t& operator[](std::size_t byte) { return bytes()[byte]; }
  std::uint8_t operator[](std::size_t byte) const { return bytes()[byte]; }

  // Unsigned char may alias any object, so the words can be seen as their bytes.
  std::uint8_t* bytes() { return reinterpret_cast<std::uint8_t*>(words.data()); }
  const std::uint8_t* bytes() const { return reinterpret_cast<const std::uint8_t*>(words.data()); }
  std::span<const std::uint8_t> span() const { return {bytes(), size()}; }

  std::uint32_t* pixels() { return words.data(); }
  const std::uint32_t* pixels() const { return words.data(); }

  void Fill(Rgba color) { std::fill(words.begin(), words.end(), color.Pack()); }
  // Every byte 0, the size kept.
  void Zero() { std::fill(words.begin(), words.end(), 0u); }

  bool operator==(const PixelArray&) const = default;

 private:
  ZeroedVector<std::uint32_t> words;
};
