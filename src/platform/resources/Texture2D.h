// A 2D texture: straight-alpha RGBA32 pixels on the CPU side and, after Apply, the
// premultiplied copy that the renderer draws. Loaded by path through Resources or made
// by code (the eating canvas).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/render/Image.h"

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Clamp, Repeat };

class Texture2D {
 public:
  std::string name;  // the file name without folder and extension ("5" for "items/5")
  FilterMode filterMode = FilterMode::Bilinear;
  WrapMode wrapMode = WrapMode::Clamp;

  Texture2D(int width, int height);
  // Takes straight-alpha pixels; the drawable copy is made at once.
  Texture2D(Image straight, std::string name);

  int width() const { return pixels.Width(); }
  int height() const { return pixels.Height(); }

  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color color);
  std::vector<Color> GetPixels() const;
  void SetPixels(const std::vector<Color>& colors);
  // Bytes R, G, B, A per pixel, rows from the bottom up as the engine's textures are.
  std::vector<std::uint8_t> GetRawTextureData() const;
  void LoadRawTextureData(std::span<const std::uint8_t> bytes);
  // Makes the pixel changes visible to drawing.
  void Apply();

  const Image& Straight() const { return pixels; }
  Image& Straight() { return pixels; }
  const Image& Drawable() const { return drawable; }

 private:
  Image pixels;    // straight alpha, rows top to bottom
  Image drawable;  // premultiplied copy, refreshed by Apply
};
