// The canvas's eight fills and the lock mask. Each grows the 4-connected area of the seed
// over the pixels that pass its colour test, in the canvas or in the mask image; the seed
// itself joins only when one of its neighbours does. Painting fills write paintColor, lock
// fills only mark the area in a fresh lock mask (byte 0 of a pixel's slot set to 1).
#include <array>
#include <cstdint>
#include <cstdlib>

#include "canvas/EatingPaint.h"
#include "canvas/SpanFill.h"
#include "platform/Log.h"

namespace {
bool OpaqueBlack(Rgba c) { return c.a != 0 && c.r == 0 && c.g == 0 && c.b == 0; }

// Which byte values pass the colour test, per channel: every test of the fills looks at each
// channel on its own.
struct ChannelTest {
  std::array<std::array<bool, 256>, 4> accept{};

  bool Passes(std::uint32_t p) const {
    return accept[0][p & 0xFF] && accept[1][p >> 8 & 0xFF] && accept[2][p >> 16 & 0xFF] && accept[3][p >> 24];
  }
};

std::array<std::uint8_t, 4> Channels(Rgba c) { return {c.r, c.g, c.b, c.a}; }

// Equal to the seed's channel, or also to the paint colour's.
ChannelTest EqualTest(Rgba seed, const Rgba* paint) {
  ChannelTest test;
  const auto s = Channels(seed);
  for (int c = 0; c < 4; ++c) {
    test.accept[c][s[c]] = true;
    if (paint) test.accept[c][Channels(*paint)[c]] = true;
  }
  return test;
}

// Within `threshold` of the seed's channel, or also of the paint colour's.
ChannelTest ThresholdTest(Rgba seed, const Rgba* paint, int threshold) {
  ChannelTest test;
  const auto s = Channels(seed);
  for (int c = 0; c < 4; ++c)
    for (int v = 0; v < 256; ++v)
      test.accept[c][v] = std::abs(v - s[c]) <= threshold || (paint && std::abs(v - Channels(*paint)[c]) <= threshold);
  return test;
}

// True when a neighbour of the seed passes, so that the area is more than the seed alone.
template <class Open>
bool SeedHasOpenNeighbour(int width, int height, int x, int y, Open open) {
  const std::size_t i = static_cast<std::size_t>(y) * width + x;
  return (y > 0 && open(i - width)) || (x + 1 < width && open(i + 1)) || (x > 0 && open(i - 1)) ||
         (y + 1 < height && open(i + width));
}
}  // namespace

bool EatingPaint::CompareThreshold(std::uint8_t a, std::uint8_t b) const {
  return std::abs(static_cast<int>(a) - static_cast<int>(b)) <= paintThreshold;
}

void EatingPaint::NewLockMask() {
  if (lockMaskPixels.size() == pixels.size()) lockMaskPixels.Zero();
  else lockMaskPixels = PixelArray(pixels.pixelCount());
}

namespace {
enum class Effect { Paint, PaintAndMark, Mark };

// One fill: the guard has passed; `test` says which colours of `source` may join.
template <class Test>
void RunFill(EatingPaint& canvas, const std::uint32_t* source, int x, int y, Effect effect, Test test) {
  const int w = canvas.texWidth, h = canvas.texHeight;
  std::uint32_t* pixels = canvas.pixels.pixels();
  const std::uint32_t paint = canvas.paintColor.Pack();
  if (effect != Effect::Mark) canvas.MarkChanged({0, 0, w, h});  // an area may reach any pixel
  if (effect == Effect::Paint) {
    auto open = [&](std::size_t i) { return test(source[i]); };
    if (SeedHasOpenNeighbour(w, h, x, y, open)) SpanFill(w, h, x, y, open, [&](std::size_t i) { pixels[i] = paint; });
    return;
  }
  std::uint32_t* marks = canvas.lockMaskPixels.pixels();
  // Painting the canvas itself in a colour that fails the test closes every pixel it takes,
  // so the marks need not be read.
  if (effect == Effect::PaintAndMark && source == pixels && !test(paint)) {
    auto open = [&](std::size_t i) { return test(source[i]); };
    if (SeedHasOpenNeighbour(w, h, x, y, open))
      SpanFill(w, h, x, y, open, [&](std::size_t i) {
        pixels[i] = paint;
        marks[i] = 1;
      });
    return;
  }
  auto open = [&](std::size_t i) { return (marks[i] & 0xFF) == 0 && test(source[i]); };
  if (!SeedHasOpenNeighbour(w, h, x, y, open)) return;
  if (effect == Effect::Mark) SpanFill(w, h, x, y, open, [&](std::size_t i) { marks[i] = 1; });
  else
    SpanFill(w, h, x, y, open, [&](std::size_t i) {
      pixels[i] = paint;
      marks[i] = 1;
    });
}

// The seed's colour in the compared array, or nothing when the seed is off the canvas or the
// mask image is missing.
bool SeedColour(const EatingPaint& canvas, const PixelArray& compared, int x, int y, Rgba& seed) {
  if (x < 0 || y < 0 || x >= canvas.texWidth || y >= canvas.texHeight || canvas.pixels.empty()) return false;
  if (compared.size() != canvas.pixels.size()) {
    Log::Error("EatingPaint on '" + canvas.node().name + "': a mask fill needs a mask image; nothing is filled");
    return false;
  }
  seed = Rgba::Unpack(compared.pixels()[static_cast<std::size_t>(y) * canvas.texWidth + x]);
  return true;
}
}  // namespace

void EatingPaint::FloodFill(int x, int y) {
  Rgba s;
  if (!SeedColour(*this, pixels, x, y, s) || (OpaqueBlack(s) && !canDrawOnBlack) || s == paintColor) return;
  const std::uint32_t seed = s.Pack();
  RunFill(*this, pixels.pixels(), x, y, Effect::Paint, [seed](std::uint32_t p) { return p == seed; });
}

void EatingPaint::FloodFillWithTreshold(int x, int y) {
  Rgba s;
  if (!SeedColour(*this, pixels, x, y, s) || (OpaqueBlack(s) && !canDrawOnBlack) || s == paintColor) return;
  NewLockMask();
  const ChannelTest test = ThresholdTest(s, nullptr, paintThreshold);
  RunFill(*this, pixels.pixels(), x, y, Effect::PaintAndMark, [&](std::uint32_t p) { return test.Passes(p); });
}

void EatingPaint::FloodFillMaskOnly(int x, int y) {
  Rgba s;
  if (!SeedColour(*this, maskPixels, x, y, s) || (s.a == 0 && !canDrawOnBlack)) return;
  NewLockMask();
  const std::uint32_t seed = s.Pack();
  RunFill(*this, maskPixels.pixels(), x, y, Effect::PaintAndMark, [seed](std::uint32_t p) { return p == seed; });
}

void EatingPaint::FloodFillMaskOnlyWithThreshold(int x, int y) {
  Rgba s;
  if (!SeedColour(*this, maskPixels, x, y, s) || (s.a != 0 && !canDrawOnBlack) || s == paintColor) return;
  NewLockMask();
  const ChannelTest test = ThresholdTest(s, nullptr, paintThreshold);
  RunFill(*this, maskPixels.pixels(), x, y, Effect::PaintAndMark, [&](std::uint32_t p) { return test.Passes(p); });
}

void EatingPaint::LockAreaFill(int x, int y) {
  Rgba s;
  if (!SeedColour(*this, pixels, x, y, s) || (OpaqueBlack(s) && !canDrawOnBlack)) return;
  NewLockMask();
  const ChannelTest test = EqualTest(s, &paintColor);
  RunFill(*this, pixels.pixels(), x, y, Effect::Mark, [&](std::uint32_t p) { return test.Passes(p); });
}

void EatingPaint::LockAreaFillMaskOnly(int x, int y) {
  Rgba s;
  if (!SeedColour(*this, maskPixels, x, y, s) || (OpaqueBlack(s) && !canDrawOnBlack)) return;
  NewLockMask();
  const ChannelTest test = EqualTest(s, &paintColor);
  RunFill(*this, maskPixels.pixels(), x, y, Effect::Mark, [&](std::uint32_t p) { return test.Passes(p); });
}

void EatingPaint::LockMaskFillWithThreshold(int x, int y) {
  Rgba s;
  if (!SeedColour(*this, pixels, x, y, s) || (OpaqueBlack(s) && !canDrawOnBlack)) return;
  NewLockMask();
  const ChannelTest test = ThresholdTest(s, &paintColor, paintThreshold);
  RunFill(*this, pixels.pixels(), x, y, Effect::Mark, [&](std::uint32_t p) { return test.Passes(p); });
}

void EatingPaint::LockAreaFillWithThresholdMaskOnly(int x, int y) {
  Rgba s;
  if (!SeedColour(*this, maskPixels, x, y, s) || (OpaqueBlack(s) && !canDrawOnBlack)) return;
  NewLockMask();
  const ChannelTest test = ThresholdTest(s, nullptr, paintThreshold);
  RunFill(*this, maskPixels.pixels(), x, y, Effect::Mark, [&](std::uint32_t p) { return test.Passes(p); });
}

void EatingPaint::CreateAreaLockMask(int x, int y) {
  if (useThreshold && useMaskLayerOnly) LockAreaFillWithThresholdMaskOnly(x, y);
  else if (useThreshold) LockMaskFillWithThreshold(x, y);
  else if (useMaskLayerOnly) LockAreaFillMaskOnly(x, y);
  else LockAreaFill(x, y);
}
