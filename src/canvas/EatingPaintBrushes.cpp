// The canvas's brushes: the round brush (blended or solid), the pattern disc, the brush-image
// stamp and the joining lines of stamps.
//
// NOTE: a disc visits exactly the offsets (dx, dy) with dx * dx + dy * dy < r * r, but only
// the rows and the span of each row that lie on the canvas, so a stamp of twice the screen
// height costs what the canvas costs, not 4 r * r candidate offsets. Every pixel's new value
// depends on that pixel alone, so the order of the visits does not change a byte.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "canvas/EatingPaint.h"

namespace {
// p + (c - p) * clamp(t, 0, 1) in floats, truncated to a byte.
std::uint8_t Blend(std::uint8_t p, std::uint8_t c, float t) {
  const float fp = static_cast<float>(p);
  return static_cast<std::uint8_t>(fp + (static_cast<float>(c) - fp) * std::clamp(t, 0.0f, 1.0f));
}

// t - floor(t / L) * L, clamped to [0, L].
float Wrap(float t, float length) { return std::clamp(t - std::floor(t / length) * length, 0.0f, length); }

// The largest d >= 0 with d * d <= value (value >= 0).
long long FloorSqrt(long long value) {
  long long d = static_cast<long long>(std::sqrt(static_cast<double>(value)));
  while (d * d > value) --d;
  while ((d + 1) * (d + 1) <= value) ++d;
  return d;
}

// The blended byte for every old byte, one table per channel: a blended stamp is then four
// look-ups a pixel.
struct BlendTable {
  std::array<std::array<std::uint8_t, 256>, 4> channel;

  BlendTable(Rgba color, float colorT, float alphaT) {
    const std::uint8_t target[4] = {color.r, color.g, color.b, color.a};
    for (int c = 0; c < 4; ++c)
      for (int p = 0; p < 256; ++p)
        channel[c][p] = Blend(static_cast<std::uint8_t>(p), target[c], c == 3 ? alphaT : colorT);
  }
  std::uint32_t Apply(std::uint32_t p) const {
    return channel[0][p & 0xFF] | channel[1][p >> 8 & 0xFF] << 8 | channel[2][p >> 16 & 0xFF] << 16 |
           static_cast<std::uint32_t>(channel[3][p >> 24]) << 24;
  }
};
}  // namespace

// Calls write(rowStart, x0, x1, py) for each canvas row of the disc around (x, y) of radius
// brushSize, with the span [x0, x1] of that row already clipped to the canvas.
template <class Writer>
void EatingPaint::ForEachDiscPixel(int x, int y, Writer write) {
  const long long r = brushSize;
  if (r <= 0 || pixels.empty()) return;
  const long long dyFrom = std::max(-r + 1, -static_cast<long long>(y));
  const long long dyTo = std::min(r - 1, static_cast<long long>(texHeight) - 1 - y);
  for (long long dy = dyFrom; dy <= dyTo; ++dy) {
    const long long room = r * r - dy * dy - 1;  // dx * dx <= room
    if (room < 0) continue;
    const long long d = FloorSqrt(room);
    const long long x0 = std::max(static_cast<long long>(x) - d, 0LL);
    const long long x1 = std::min(static_cast<long long>(x) + d, static_cast<long long>(texWidth) - 1);
    if (x0 > x1) continue;
    write(static_cast<int>(x0), static_cast<int>(x1), static_cast<int>(y + dy));
  }
}

// With useLockArea the disc touches only locked-in pixels; without a lock mask (the area lock
// switched on after set-up and no press since) nothing is locked in, so nothing is drawn.
void EatingPaint::DrawCircle(int x, int y) {
  const bool locked = useLockArea;
  if (locked && lockMaskPixels.size() != pixels.size()) return;
  const std::uint32_t* lock = lockMaskPixels.pixels();
  std::uint32_t* canvas = pixels.pixels();
  const std::size_t width = static_cast<std::size_t>(texWidth);
  if (useAdditiveColors) {
    const float s = brushAlphaStrength;
    const BlendTable table(paintColor, s * static_cast<float>(paintColor.a) / 255.0f, paintColor.a == 255 ? s : 0.0f);
    // Canvases are mostly areas of one colour: the last pixel's result is kept for the next.
    std::uint32_t lastIn = 0, lastOut = table.Apply(0);
    auto blend = [&](std::uint32_t& p) {
      if (p != lastIn) lastIn = p, lastOut = table.Apply(p);
      p = lastOut;
    };
    ForEachDiscPixel(x, y, [&](int x0, int x1, int py) {
      std::uint32_t* row = canvas + py * width;
      if (!locked) {
        for (int px = x0; px <= x1; ++px) blend(row[px]);
        return;
      }
      const std::uint32_t* lockRow = lock + py * width;
      for (int px = x0; px <= x1; ++px)
        if ((lockRow[px] & 0xFF) == 1) blend(row[px]);
    });
    return;
  }
  const std::uint32_t color = paintColor.Pack();
  ForEachDiscPixel(x, y, [&](int x0, int x1, int py) {
    std::uint32_t* row = canvas + py * width;
    if (!locked) {
      std::fill(row + x0, row + x1 + 1, color);
      return;
    }
    const std::uint32_t* lockRow = lock + py * width;
    for (int px = x0; px <= x1; ++px)
      if ((lockRow[px] & 0xFF) == 1) row[px] = color;
  });
}

// A pixel whose pattern index falls outside the pattern's bytes (a pattern higher than
// wide, or float rounding at the wrap's edge) is left as it is rather than read past them.
void EatingPaint::DrawPatternCircle(int x, int y) {
  if (useAdditiveColors || patternBrushBytes.empty() || customPatternWidth < 1) return;
  if (useLockArea && lockMaskPixels.size() != pixels.size()) return;
  const float w = static_cast<float>(customPatternWidth);
  const float length = static_cast<float>(patternBrushBytes.size());
  ForEachDiscPixel(x, y, [&](int x0, int x1, int py) {
    for (int px = x0; px <= x1; ++px) {
      const std::size_t k = (static_cast<std::size_t>(px) + static_cast<std::size_t>(py) * texWidth) * 4;
      if (useLockArea && lockMaskPixels[k] != 1) continue;
      const float index = (Wrap(static_cast<float>(py), w) + Wrap(static_cast<float>(px), w) * w) * 4.0f;
      const std::size_t q = static_cast<std::size_t>(Wrap(index, length));
      if (q + 4 > patternBrushBytes.size()) continue;
      std::copy_n(&patternBrushBytes[q], 4, &pixels[k]);
    }
  });
}

// Brush pixels that would land outside the canvas (a brush wider than the canvas, or as high
// as it) are skipped; every other pixel is exactly where the clamped corner puts it.
void EatingPaint::DrawCustomBrush(int px, int py) {
  const int w = customBrushWidth, h = customBrushHeight;
  if (pixels.empty() || customBrushBytes.size() < static_cast<std::size_t>(w) * std::max(h, 0) * 4) return;
  int x0 = px - customBrushWidthHalf;
  if (x0 < 0)
    x0 = 0;
  else if (x0 + w >= texWidth)
    x0 = texWidthMinusCustomBrushWidth;
  int y0 = py - customBrushWidthHalf;
  if (y0 < 1)
    y0 = 1;
  else if (y0 + h >= texHeight)
    y0 = texHeightMinusCustomBrushHeight;
  if (h < 1) return;
  const float s = brushAlphaStrength;
  const float paintT = s * static_cast<float>(paintColor.a) / 255.0f;
  for (int j = 0; j < h; ++j) {
    const int cy = y0 + j;
    if (cy < 0 || cy >= texHeight) continue;
    for (int i = 0; i < w; ++i) {
      const std::uint8_t* b = &customBrushBytes[(static_cast<std::size_t>(j) * w + i) * 4];
      const int cx = x0 + i;
      if (b[3] == 0 || cx < 0 || cx >= texWidth) continue;
      std::uint8_t* p = &pixels[(static_cast<std::size_t>(cx) + static_cast<std::size_t>(cy) * texWidth) * 4];
      if (useCustomBrushAlpha && useAdditiveColors) {
        const float t = s * static_cast<float>(b[3]);
        for (int c = 0; c < 4; ++c) p[c] = Blend(p[c], b[c], t);
      } else if (useCustomBrushAlpha) {
        std::copy_n(b, 4, p);
      } else if (useAdditiveColors) {
        for (int c = 0; c < 4; ++c) p[c] = Blend(p[c], b[c], paintT);
      } else {
        std::fill_n(p, 4, std::uint8_t{0});
      }
    }
  }
}

// Every (brushSize / 2 + 1)-th point of the line from the truncated start to the truncated
// end gets a stamp, the start counting as the first point.
template <class Stamp>
void EatingPaint::Line(Vector2 start, Vector2 end, Stamp stamp) {
  const int x0 = static_cast<int>(start.x), y0 = static_cast<int>(start.y);
  const int x1 = static_cast<int>(end.x), y1 = static_cast<int>(end.y);
  const int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
  const int sx = x1 > x0 ? 1 : -1, sy = y1 > y0 ? 1 : -1;
  const int every = brushSize / 2;
  int err = dx - dy, count = 0, x = x0, y = y0;
  while (true) {
    if (++count > every) {
      stamp(x, y);
      count = 0;
    }
    const bool atEnd = x == x1 && y == y1;
    const int e2 = 2 * err;
    if (e2 > -dy) err -= dy, x += sx;
    if (e2 < dx) err += dx, y += sy;
    if (atEnd) return;
  }
}

void EatingPaint::DrawLine(Vector2 start, Vector2 end) {
  Line(start, end, [this](int x, int y) { DrawCircle(x, y); });
}

void EatingPaint::DrawLineWithBrush(Vector2 start, Vector2 end) {
  Line(start, end, [this](int x, int y) { DrawCustomBrush(x, y); });
}

void EatingPaint::DrawLineWithPattern(Vector2 start, Vector2 end) {
  Line(start, end, [this](int x, int y) { DrawPatternCircle(x, y); });
}
