// Pixel access and the premultiplied drawing copy.
#include "platform/resources/Texture2D.h"

#include <algorithm>
#include <cmath>

namespace {
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
Color ToColor(Rgba c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }
Rgba ToRgba(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }
}  // namespace

Texture2D::Texture2D(int width, int height) : pixels(width, height), drawable(width, height) {
  drawable.SetPremultiplied(true);
}

Texture2D::Texture2D(Image straight, std::string textureName) : name(std::move(textureName)), pixels(std::move(straight)) {
  Apply();
}

Color Texture2D::GetPixel(int x, int y) const {
  if (pixels.Empty()) return Color::Clear();
  // Rows count from the bottom, as texture coordinates do; clamp outside the picture.
  x = std::clamp(x, 0, width() - 1);
  y = std::clamp(y, 0, height() - 1);
  return ToColor(pixels.At(x, height() - 1 - y));
}

void Texture2D::SetPixel(int x, int y, Color color) {
  if (x < 0 || y < 0 || x >= width() || y >= height()) return;
  pixels.Set(x, height() - 1 - y, ToRgba(color));
}

std::vector<Color> Texture2D::GetPixels() const {
  std::vector<Color> colors;
  colors.reserve(static_cast<std::size_t>(width()) * height());
  for (int y = 0; y < height(); ++y)
    for (int x = 0; x < width(); ++x) colors.push_back(GetPixel(x, y));
  return colors;
}

void Texture2D::SetPixels(const std::vector<Color>& colors) {
  if (colors.size() != static_cast<std::size_t>(width()) * height()) return;
  std::size_t i = 0;
  for (int y = 0; y < height(); ++y)
    for (int x = 0; x < width(); ++x) SetPixel(x, y, colors[i++]);
}

std::vector<std::uint8_t> Texture2D::GetRawTextureData() const {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(static_cast<std::size_t>(width()) * height() * 4);
  for (int y = height() - 1; y >= 0; --y)
    for (int x = 0; x < width(); ++x) {
      const Rgba c = pixels.At(x, y);
      bytes.insert(bytes.end(), {c.r, c.g, c.b, c.a});
    }
  return bytes;
}

void Texture2D::LoadRawTextureData(std::span<const std::uint8_t> bytes) {
  std::size_t i = 0;
  for (int y = height() - 1; y >= 0 && i + 4 <= bytes.size(); --y)
    for (int x = 0; x < width() && i + 4 <= bytes.size(); ++x, i += 4)
      pixels.Set(x, y, {bytes[i], bytes[i + 1], bytes[i + 2], bytes[i + 3]});
}

void Texture2D::Apply() {
  drawable = pixels;
  if (!drawable.IsPremultiplied()) drawable.Premultiply();
}
