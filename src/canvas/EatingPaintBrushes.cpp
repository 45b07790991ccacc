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

#include "canvas/BlendTable.h"
#include "canvas/EatingPaint.h"

namespace {
// t - floor(t / L) * L, clamped to [0, L].
float Wrap(float t, float length) { return std::clamp(t - std::floor(t / length) * length, 0.0f, length); }

// The largest d >= 0 with d * d <= value (value >= 0).
long long FloorSqrt(long long value) {
  long long d = static_cast<long long>(std::sqrt(static_cast<double>(value)));
  while (d * d > value) --d;
  while ((d + 1) * (d + 1) <= value) ++d;
  return d;
}
}  // namespace

// Calls write(x0, x1, py) for each canvas row of the disc around (x, y) of radius
// brushSize, with the span [x0, x1] of that row already clipped to the canvas.
template <class Writer>
void EatingPaint::ForEachDiscPixel(int x, int y, Writer write) {
  const long long r = brushSize;
  if (r <= 0 || pixels.empty()) return;
  const long long dyFrom = std::max(-r + 1, -static_cast<long long>(y));
  const long long dyTo = std::min(r - 1, static_cast<long long>(texHeight) - 1 - y);
  const long long left = std::max(x - r + 1, 0LL), right = std::min(x + r - 1, static_cast<long long>(texWidth) - 1);
  if (dyFrom > dyTo || left > right) return;
  MarkChanged({static_cast<int>(left), static_cast<int>(y + dyFrom), static_cast<int>(right - left + 1),
               static_cast<int>(dyTo - dyFrom + 1)});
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
    blendTable.Prepare(paintColor, s * static_cast<float>(paintColor.a) / 255.0f, paintColor.a == 255 ? s : 0.0f);
    const BlendTable& table = blendTable;
    // Canvases are mostly areas of one colour: the last pixel's result serves the next.
    std::uint32_t lastIn = 0, lastOut = table.Apply(0);
    ForEachDiscPixel(x, y, [&](int x0, int x1, int py) {
      std::uint32_t* row = canvas + py * width;
      const std::uint32_t* lockRow = locked ? lock + py * width : nullptr;
      std::uint32_t in = lastIn, out = lastOut;
      if (!lockRow) {
        std::uint32_t differs = 0;  // a whole span of the last colour is one fill
        for (int px = x0; px <= x1; ++px) differs |= row[px] ^ in;
        if (differs == 0) {
          std::fill(row + x0, row + x1 + 1, out);
          return;
        }
      }
      for (int px = x0; px <= x1; ++px) {
        if (lockRow && (lockRow[px] & 0xFF) != 1) continue;
        const std::uint32_t p = row[px];
        if (p != in) in = p, out = table.Apply(p);
        row[px] = out;
      }
      lastIn = in, lastOut = out;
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
  if (x0 < 0) x0 = 0;
  else if (x0 + w >= texWidth) x0 = texWidthMinusCustomBrushWidth;
  int y0 = py - customBrushWidthHalf;
  if (y0 < 1) y0 = 1;
  else if (y0 + h >= texHeight) y0 = texHeightMinusCustomBrushHeight;
  if (h < 1) return;
  // The brush columns and rows that land on the canvas.
  const int i0 = std::max(0, -x0), i1 = std::min(w, texWidth - x0);
  const int j0 = std::max(0, -y0), j1 = std::min(h, texHeight - y0);
  MarkChanged({x0 + i0, y0 + j0, i1 - i0, j1 - j0});
  const float s = brushAlphaStrength;
  const float paintT = s * static_cast<float>(paintColor.a) / 255.0f;
  for (int j = j0; j < j1; ++j) {
    // Brush column i0 of row j and the canvas pixel under it; both step on together.
    const std::uint8_t* b = &customBrushBytes[(static_cast<std::size_t>(j) * w + i0) * 4];
    const std::size_t first = static_cast<std::size_t>(y0 + j) * texWidth + static_cast<std::size_t>(x0 + i0);
    if (!useCustomBrushAlpha && !useAdditiveColors) {
      // The eating bite: the brush's shape is erased to full transparency.
      std::uint32_t* words = pixels.pixels() + first;
      for (int i = 0; i < i1 - i0; ++i) words[i] &= b[i * 4 + 3] == 0 ? ~0u : 0u;  // branch-free, so it vectorises
      continue;
    }
    std::uint8_t* p = pixels.bytes() + first * 4;
    for (int i = i0; i < i1; ++i, b += 4, p += 4) {
      if (b[3] == 0) continue;
      if (useCustomBrushAlpha && useAdditiveColors) {
        const float t = s * static_cast<float>(b[3]);
        for (int c = 0; c < 4; ++c) p[c] = Blend(p[c], b[c], t);
      } else if (useCustomBrushAlpha) {
        std::copy_n(b, 4, p);
      } else {
        for (int c = 0; c < 4; ++c) p[c] = Blend(p[c], b[c], paintT);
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
