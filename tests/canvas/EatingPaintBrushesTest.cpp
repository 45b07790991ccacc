// The round and pattern brushes against their formulas run the long way (every one of the
// 4 r * r candidate offsets, one division each), on noisy canvases, near every edge, with
// and without blending and the lock mask; a stamp far larger than the canvas; and the
// brush-image stamp in its four flag combinations.
#include <gtest/gtest.h>

#include <cmath>

#include "CanvasFixture.h"

namespace {
using Bytes = std::vector<std::uint8_t>;

// Clamping t keeps the result between p and c, so the cast cannot leave the byte range. The cast
// drops the fraction: 100 towards 255 at 0.5 is 177.5 and gives 177.
std::uint8_t Blend(std::uint8_t p, std::uint8_t c, float t) {
  t = t < 0 ? 0 : t > 1 ? 1 : t;
  return static_cast<std::uint8_t>(static_cast<float>(p) + (static_cast<float>(c) - static_cast<float>(p)) * t);
}
// Floor-based remainder, so a negative t also lands in range: Wrap(-3, 8) is -3 + 8 = 5. The final
// clamp catches float rounding at either end.
float Wrap(float t, float l) {
  const float w = t - std::floor(t / l) * l;
  return w < 0 ? 0 : w > l ? l : w;
}

// DrawCircle or DrawPatternCircle written the long way, over every candidate offset.
void ReferenceDisc(const EatingPaint& p, Bytes& pixels, const Bytes& lock, int x, int y, bool pattern) {
  // Candidates fill a square of side 2r. The radius must not be negative here, since squaring
  // hides the sign.
  const int r = p.brushSize, n = 4 * r * r;
  if (n < 1 || (pattern && p.useAdditiveColors)) return;
  const Rgba c = p.paintColor;
  const float s = p.brushAlphaStrength;
  for (int i = 0; i < n; ++i) {
    const int dx = (i % (2 * r)) - r, dy = (i / (2 * r)) - r;
    // The strict comparison leaves out the rim: with r = 1 only the centre pixel passes.
    if (!(dx * dx + dy * dy < r * r)) continue;
    const int px = x + dx, py = y + dy;
    // Clipping is done per pixel, not on the centre, so a disc centred off the canvas still paints
    // the part that reaches it.
    if (px < 0 || px >= p.texWidth || py < 0 || py >= p.texHeight) continue;
    const std::size_t k = (static_cast<std::size_t>(px) + static_cast<std::size_t>(py) * p.texWidth) * 4;
    if (p.useLockArea && lock[k] != 1) continue;
    if (pattern) {
      const float w = static_cast<float>(p.customPatternWidth), l = static_cast<float>(p.patternBrushBytes.size());
      // The column picks the group of w entries and the row picks the entry within it. With w = 8,
      // pixel (9, 2) gives (2 + 1 * 8) * 4 = byte 40.
      const auto q = static_cast<std::size_t>(
          Wrap((Wrap(static_cast<float>(py), w) + Wrap(static_cast<float>(px), w) * w) * 4, l));
      for (int b = 0; b < 4; ++b) pixels[k + b] = p.patternBrushBytes[q + b];
    } else if (p.useAdditiveColors) {
      const float t = s * c.a / 255;
      pixels[k] = Blend(pixels[k], c.r, t);
      pixels[k + 1] = Blend(pixels[k + 1], c.g, t);
      pixels[k + 2] = Blend(pixels[k + 2], c.b, t);
      // Alpha follows its own rule: opaque paint pulls it towards 255 by the bare strength, and
      // any other paint leaves it as it was.
      pixels[k + 3] = Blend(pixels[k + 3], c.a, c.a == 255 ? s : 0);
    } else {
      pixels[k] = c.r, pixels[k + 1] = c.g, pixels[k + 2] = c.b, pixels[k + 3] = c.a;
    }
  }
}

// The same seed always gives the same bytes, so a failing case can be repeated. Unsigned overflow
// wraps by definition.
Bytes Noise(std::size_t n, unsigned seed) {
  Bytes b(n);
  for (auto& v : b) v = static_cast<std::uint8_t>((seed = seed * 1103515245u + 12345u) >> 16);
  return b;
}
Bytes ToBytes(const PixelArray& a) { return Bytes(a.bytes(), a.bytes() + a.size()); }
// The byte count must be a multiple of four, or the copy would run past the new array.
void Load(PixelArray& a, const Bytes& b) {
  a = PixelArray(b.size() / 4);
  std::copy(b.begin(), b.end(), a.bytes());
}

class EatingPaintBrushes : public CanvasFixture {};
}  // namespace

// Runs 8 kinds, 7 radii and 7 centres, 392 cases in all, each drawn by the canvas and by
// ReferenceDisc from identical noise.
TEST_F(EatingPaintBrushes, DiscsGiveTheBytesOfTheirFormulaEverywhere) {
  constexpr int W = 40, H = 30;
  EatingPaint* paint = MakeSmallCanvas(W, H);
  auto pattern = std::make_shared<Texture2D>(8, 8);
  // Red rises along i and green along j, so a lookup with swapped axes gives different bytes.
  for (int j = 0; j < 8; ++j)
    for (int i = 0; i < 8; ++i) pattern->SetPixel(i, j, {i / 7.0f, j / 7.0f, 0.5f, 1});
  paint->customPatterns = {pattern};
  // Has to follow the assignment above and precede the loop, as ReferenceDisc takes its pattern
  // from the bytes held by the canvas.
  paint->ReadCurrentCustomPattern();
  // Strengths 1.7 and -0.5 lie outside 0 to 1 to exercise the clamp. Pattern rows leave the colour
  // empty because the reference never reads it for them.
  const struct {
    bool additive, lock, pattern;
    Rgba color;
    float strength;
  } kinds[] = {
      {true, false, false, {255, 0, 0, 255}, 0.5f},
      {true, false, false, {10, 200, 90, 130}, 0.8f},
      {true, true, false, {40, 50, 60, 255}, 1.7f},
      {false, false, false, {1, 2, 3, 4}, 0.5f},
      {false, true, false, {200, 0, 0, 255}, 0.5f},
      {false, false, true, {}, 0.5f},
      {false, true, true, {}, 0.5f},
      {true, false, false, {0, 0, 0, 255}, -0.5f},
  };
  // Radius 0 must draw nothing, and 45 covers the whole 40 x 30 canvas from its middle.
  const int radii[] = {0, 1, 2, 3, 7, 16, 45};
  const std::pair<int, int> centres[] = {{0, 0}, {20, 15}, {39, 29}, {-3, 10}, {41, 31}, {5, 28}, {38, 1}};
  unsigned seed = 7;
  for (const auto& kind : kinds)
    for (int r : radii)
      for (const auto& [x, y] : centres) {
        Bytes pixels = Noise(W * H * 4, ++seed), lock = Noise(W * H * 4, ++seed);
        // Only the first of a pixel's four lock bytes is set to 0 or 1; the other three stay noise
        // and must have no effect.
        for (std::size_t k = 0; k < lock.size(); k += 4) lock[k] = lock[k] % 2;  // about half locked in
        Load(paint->pixels, pixels);
        Load(paint->lockMaskPixels, lock);
        paint->useAdditiveColors = kind.additive;
        paint->useLockArea = kind.lock;
        paint->paintColor = kind.color;
        paint->brushAlphaStrength = kind.strength;
        paint->brushSize = r;
        // Reads the brush settings from the canvas, so it comes after they are set, but writes
        // only to the local copy.
        ReferenceDisc(*paint, pixels, lock, x, y, kind.pattern);
        if (kind.pattern) paint->DrawPatternCircle(x, y);
        else paint->DrawCircle(x, y);
        // Compares the full canvas, so a stray write outside the disc fails too.
        ASSERT_EQ(ToBytes(paint->pixels), pixels)
            << "radius " << r << " at " << x << ", " << y << " additive " << kind.additive << " lock " << kind.lock
            << " pattern " << kind.pattern;
      }
}

TEST_F(EatingPaintBrushes, AStampOfTwiceTheScreenHeightCoversTheCanvasExactlyOnce) {
  EatingPaint* paint = MakeSmallCanvas(64, 48);
  paint->brushSize = 3840;  // what a 1920-pixel-high screen gives before the first frame
  paint->DrawCircle(10, 10);
  // 255 blended halfway to 0 is 127.5, cut to 127. A second blend of the same pixel would give 63,
  // so 127 shows that each was touched once.
  for (std::size_t i = 0; i < paint->pixels.pixelCount(); ++i)
    ASSERT_EQ(Rgba::Unpack(paint->pixels.pixels()[i]), (Rgba{255, 127, 127, 255})) << i;
  paint->brushSize = -5;  // a negative radius draws nothing
  paint->DrawCircle(10, 10);
  EXPECT_EQ(PixelAt(*paint, 10, 10), (Rgba{255, 127, 127, 255}));
}

TEST_F(EatingPaintBrushes, TheBrushImageStampFollowsItsTwoFlags) {
  EatingPaint* paint = MakeSmallCanvas(12, 10, {100, 100, 100, 255});
  auto brush = std::make_shared<Texture2D>(2, 2);
  brush->SetPixel(0, 0, {1, 0, 0, 1});             // opaque red
  brush->SetPixel(1, 0, {0, 1, 0, 1 / 255.0f});    // green of alpha 1
  brush->SetPixel(0, 1, {0, 0, 1, 0});             // transparent: never stamped
  brush->SetPixel(1, 1, {1, 1, 1, 128 / 255.0f});  // half-transparent white
  paint->customBrushes = {brush};
  paint->ReadCurrentCustomBrush();
  // This alpha matters in the row that blends without the brush's own alpha, where it sets t to
  // about 0.251: 100 towards 255 gives 138, and towards 0 gives 74.
  paint->paintColor = {0, 0, 0, 128};
  const Rgba grey{100, 100, 100, 255};
  const struct {
    bool brushAlpha, additive;
    // When blending, alpha moves by the same t as the colours: for green, 255 towards 1 at 0.5
    // gives 128.
    Rgba red, green, white;
  } cases[] = {
      // s * B.A with the raw byte: alpha 1 gives t = 0.5, alpha 128 and 255 blend fully.
      {true, true, {255, 0, 0, 255}, {50, 177, 50, 128}, {255, 255, 255, 128}},
      {true, false, {255, 0, 0, 255}, {0, 255, 0, 1}, {255, 255, 255, 128}},
      // t = 0.5 * 128 / 255 for every brush pixel.
      {false, true, {138, 74, 74, 255}, {74, 138, 74, 191}, {138, 138, 138, 223}},
      {false, false, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    // Each case starts again from plain grey; otherwise the blends would pile up on the previous
    // result.
    paint->pixels.Fill(grey);
    paint->useCustomBrushAlpha = c.brushAlpha;
    paint->useAdditiveColors = c.additive;
    paint->DrawCustomBrush(5, 5);  // corner (4, 4): half the width on both axes
    EXPECT_EQ(PixelAt(*paint, 4, 4), c.red) << c.brushAlpha << c.additive;
    EXPECT_EQ(PixelAt(*paint, 5, 4), c.green) << c.brushAlpha << c.additive;
    // The transparent brush pixel leaves the canvas alone in all four cases, even where the others
    // are overwritten with zeros.
    EXPECT_EQ(PixelAt(*paint, 4, 5), grey) << c.brushAlpha << c.additive;
    EXPECT_EQ(PixelAt(*paint, 5, 5), c.white) << c.brushAlpha << c.additive;
  }
}
