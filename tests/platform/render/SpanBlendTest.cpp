// Tests of the blending kernels against plain per-pixel arithmetic.
#include "platform/render/SpanBlend.h"

#include "platform/render/Rgba.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <vector>

namespace {

// Valid premultiplied pixels (channels never above alpha), with runs of transparent and opaque
// pixels so every chunk kind of the kernels is exercised.
std::vector<uint32_t> PremultipliedPixels(size_t n, unsigned seed) {
  // A fixed seed makes each run see the same random sequence, so a failure can be repeated.
  std::mt19937 random(seed);
  std::vector<uint32_t> pixels(n);
  for (size_t i = 0; i < n; ++i) {
    // Kinds change every eight pixels: 0 to 7 are transparent, 8 to 15 opaque, 16 to 23 of random
    // alpha, then the cycle starts again.
    int kind = int(i / 8) % 3;
    uint32_t a = kind == 0 ? 0 : kind == 1 ? 255 : random() % 256;
    // The modulus a + 1 keeps a channel within 0..a, which makes the pixel valid premultiplied.
    // For alpha 0 the channel is 0 and no random number is drawn.
    auto channel = [&] { return a == 0 ? 0u : uint32_t(random() % (a + 1)); };
    pixels[i] = channel() | channel() << 8 | channel() << 16 | a << 24;
  }
  return pixels;
}

// s + d * (1 - sa) per channel, in floating point, for 8-bit premultiplied values.
uint32_t ReferenceOver(Rgba s, Rgba d) {
  // Rounds once, after the sum. With valid premultiplied input sc is at most s.a and dc at most
  // 255, so the sum is at most 255 and cannot spill into the next channel's byte.
  auto over = [&](uint8_t sc, uint8_t dc) { return uint32_t(std::lround(sc + dc * (255.0 - s.a) / 255.0)); };
  return over(s.r, d.r) | over(s.g, d.g) << 8 | over(s.b, d.b) << 16 | over(s.a, d.a) << 24;
}

// Rounds each scaled channel back to 8 bits, so a reference built from this and ReferenceOver
// rounds twice: after scaling and after blending. Factors must lie in 0..1 for the results to fit
// a byte.
Rgba Scaled(Rgba p, double r, double g, double b, double a) {
  return {uint8_t(std::lround(p.r * r)), uint8_t(std::lround(p.g * g)), uint8_t(std::lround(p.b * b)),
          uint8_t(std::lround(p.a * a))};
}

// Compares channel by channel, since a difference of one in a low channel must not be mixed up
// with its neighbours. The ASSERT leaves only this helper, so the caller's loop goes on to its
// next pixel.
void ExpectNear(uint32_t actual, uint32_t expected, size_t index) {
  for (int shift = 0; shift < 32; shift += 8) {
    int a = int(actual >> shift & 0xff), e = int(expected >> shift & 0xff);
    ASSERT_LE(std::abs(a - e), 1) << "pixel " << index << " channel " << shift / 8;
  }
}

}  // namespace

TEST(SpanBlend, ScalePixelRoundsEveryProductExactly) {
  for (uint32_t c = 0; c < 256; ++c)
    for (uint32_t f = 0; f < 256; ++f) {
      // The divisor 255 is odd, so a product never falls exactly halfway between two results and
      // the rounding is unambiguous. For example 128 * 128 / 255 = 64.25 gives 64.
      uint32_t expected = uint32_t(std::lround(c * f / 255.0));
      uint32_t p = c | c << 8 | c << 16 | c << 24;
      // Multiplying by 0x01010101 repeats the expected byte in all four channels: 64 becomes
      // 0x40404040. One comparison then checks every byte position.
      ASSERT_EQ(ScalePixel(p, f), expected * 0x01010101u) << c << " * " << f;
    }
}

// These comparisons are exact, without the tolerance of ExpectNear. In the half-transparent case
// blue keeps 255 * (255 - 128) / 255 = 127, and alpha adds up to 128 + 127 = 255, so an opaque
// destination stays opaque.
TEST(SpanBlend, OverKeepsDestinationForTransparentAndReplacesForOpaque) {
  uint32_t dst = Rgba{10, 20, 30, 255}.Pack();
  EXPECT_EQ(Over(0, dst), dst);
  uint32_t red = Rgba{255, 0, 0, 255}.Pack();
  EXPECT_EQ(Over(red, dst), red);
  // Half-transparent red over opaque blue: premultiplied (128, 0, 0, 128).
  EXPECT_EQ(Rgba::Unpack(Over(Rgba{255, 0, 0, 128}.PackPremultiplied(), Rgba{0, 0, 255, 255}.Pack())),
            (Rgba{128, 0, 127, 255}));
}

TEST(SpanBlend, KernelsMatchPerPixelArithmeticOnOddLengths) {
  const size_t n = 61;  // seven whole chunks and a remainder
  std::vector<uint32_t> src = PremultipliedPixels(n, 1);
  std::vector<uint32_t> background = PremultipliedPixels(n, 2);
  std::vector<uint8_t> coverage(n);
  // Three of every nine pixels get zero coverage. A period of nine drifts against groups of eight,
  // so the zeros fall on different positions in each group: pixel 10 is 0, while pixel 12 is 12 *
  // 37 % 256 = 188.
  for (size_t i = 0; i < n; ++i) coverage[i] = uint8_t(i % 9 < 3 ? 0 : i * 37 % 256);
  const Rgba tint{200, 100, 50, 180};
  // The kernel gets the tint premultiplied, so each colour factor includes the tint's alpha: red
  // is 200 / 255 * 180 / 255, about 0.554, while alpha itself is scaled by 180 / 255 only.
  const double tr = 200 / 255.0 * 180 / 255, tg = 100 / 255.0 * 180 / 255, tb = 50 / 255.0 * 180 / 255,
               ta = 180 / 255.0;

  // One kernel call paired with a description of its source. The kernel writes over the buffer
  // passed to run, and source tells the loop below what to feed into ReferenceOver for the same
  // pixel.
  struct Case {
    const char* name;
    std::function<void(uint32_t*)> run;
    std::function<Rgba(size_t)> source;  // premultiplied source of pixel i as the kernel sees it
  };
  const Case cases[] = {
      {"BlendSpan", [&](uint32_t* d) { BlendSpan(d, src.data(), n); }, [&](size_t i) { return Rgba::Unpack(src[i]); }},
      {"BlendSpanAlpha", [&](uint32_t* d) { BlendSpanAlpha(d, src.data(), n, 90); },
       [&](size_t i) {
         // A fade of a premultiplied pixel scales colour and alpha alike, so one factor serves all
         // four channels.
         double f = 90 / 255.0;
         return Scaled(Rgba::Unpack(src[i]), f, f, f, f);
       }},
      {"BlendSpanTinted", [&](uint32_t* d) { BlendSpanTinted(d, src.data(), n, tint.PackPremultiplied()); },
       [&](size_t i) { return Scaled(Rgba::Unpack(src[i]), tr, tg, tb, ta); }},
      {"FillSpan", [&](uint32_t* d) { FillSpan(d, n, tint.PackPremultiplied()); },
       [&](size_t) { return Rgba::Unpack(tint.PackPremultiplied()); }},
      {"BlendMaskSpan", [&](uint32_t* d) { BlendMaskSpan(d, coverage.data(), n, tint.PackPremultiplied()); },
       [&](size_t i) {
         // Coverage acts as a per-pixel fade of the single premultiplied colour, so it too scales
         // all four channels.
         double f = coverage[i] / 255.0;
         return Scaled(Rgba::Unpack(tint.PackPremultiplied()), f, f, f, f);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each kernel starts from its own copy of the background, so no case blends over the result of
    // an earlier one.
    std::vector<uint32_t> dst = background;
    c.run(dst.data());
    // The reference reads the destination from background, because dst already holds the kernel's
    // output.
    for (size_t i = 0; i < n; ++i) ExpectNear(dst[i], ReferenceOver(c.source(i), Rgba::Unpack(background[i])), i);
  }
}

TEST(SpanBlend, PremultiplyRoundTripKeepsOpaqueExactAndTranslucentClose) {
  std::vector<uint32_t> pixels = {Rgba{12, 200, 99, 255}.Pack(), Rgba{240, 17, 128, 128}.Pack(),
                                  Rgba{77, 77, 77, 0}.Pack()};
  PremultiplySpan(pixels.data(), pixels.size());
  // The rounded products with alpha 128: 240 gives 120.47, so 120; 17 gives 8.53, so 9; 128 gives
  // 64.25, so 64.
  EXPECT_EQ(Rgba::Unpack(pixels[1]), (Rgba{120, 9, 64, 128}));
  UnpremultiplySpan(pixels.data(), pixels.size());
  EXPECT_EQ(Rgba::Unpack(pixels[0]), (Rgba{12, 200, 99, 255}));
  Rgba back = Rgba::Unpack(pixels[1]);
  // The way back can lose one step: 120 * 255 / 128 = 239.06 and 9 * 255 / 128 = 17.93, so 240 and
  // 17 return only to within one.
  EXPECT_NEAR(back.r, 240, 1);
  EXPECT_NEAR(back.g, 17, 1);
  EXPECT_NEAR(back.b, 128, 1);
  EXPECT_EQ(back.a, 128);
  EXPECT_EQ(pixels[2], 0u) << "fully transparent pixels have no colour";
}

TEST(SpanBlend, PremultiplyingIntoAnotherBufferMatchesPremultiplyingInPlace) {
  std::mt19937 random(3);
  std::vector<uint32_t> straight(77);
  // Straight pixels may hold any 32 bits, as their colour channels are not bound by alpha. The
  // length of 77 leaves five pixels after the last group of eight.
  for (uint32_t& p : straight) p = uint32_t(random());
  std::vector<uint32_t> inPlace = straight, copy(straight.size());
  PremultiplySpan(inPlace.data(), inPlace.size());
  PremultiplySpan(copy.data(), straight.data(), straight.size());
  EXPECT_EQ(copy, inPlace);
}

TEST(SpanBlend, AlphaRunsBoundTheRowAndHoldOnlyOpaquePixels) {
  // Alpha per pixel: '.' 0, '#' 255, '+' in between.
  struct Case {
    const char* row;
    // Both ranges are half-open, and an absent one is {0, 0}. In "..+##+#." the visible pixels are
    // 2 to 6, giving 2 and 7. Of several opaque runs the longest is expected, here pixels 3 and 4,
    // giving 3 and 5.
    AlphaRuns expected;
  };
  const Case cases[] = {
      {"", {0, 0, 0, 0}},
      {"....", {0, 0, 0, 0}},
      {"####", {0, 4, 0, 4}},
      {"..++..", {2, 4, 0, 0}},
      {"..+##+#.", {2, 7, 3, 5}},
      {"#+###+##.", {0, 8, 2, 5}},
      // Runs across chunk boundaries of the scan.
      {"...+#######################################+..................", {3, 44, 4, 43}},
      {"+###############################################################################+", {0, 81, 1, 80}},
  };
  for (const Case& c : cases) {
    std::vector<uint32_t> pixels;
    // The in-between pixel has alpha 0x80 and colour channels below that, so it is valid
    // premultiplied.
    for (const char* p = c.row; *p; ++p) pixels.push_back(*p == '.' ? 0u : *p == '#' ? 0xff102030u : 0x80102030u);
    // The first case passes a length of zero, for which data() of the empty vector may be null.
    AlphaRuns runs = MeasureAlphaRuns(pixels.data(), pixels.size());
    EXPECT_EQ(runs.first, c.expected.first) << c.row;
    EXPECT_EQ(runs.last, c.expected.last) << c.row;
    EXPECT_EQ(runs.opaqueFirst, c.expected.opaqueFirst) << c.row;
    EXPECT_EQ(runs.opaqueLast, c.expected.opaqueLast) << c.row;
  }
}

TEST(SpanBlend, AlphaRunsOfRandomRowsNeverHideAPixelOrCallATranslucentOneOpaque) {
  std::mt19937 random(9);
  for (int trial = 0; trial < 2000; ++trial) {
    // Lengths run from 0 to 299, so empty rows are tried as well.
    std::vector<uint32_t> pixels(random() % 300);
    const int runLength = 1 + int(random() % 40);  // runs of one kind, so long opaque runs occur
    uint32_t alpha = 0;
    for (size_t i = 0; i < pixels.size(); ++i) {
      // A new alpha is drawn at the start of each run: a third of the draws give 0, a third 255,
      // and the rest any value, which may again be 0 or 255.
      if (i % size_t(runLength) == 0) alpha = random() % 3 == 0 ? 0 : random() % 2 ? 255 : random() % 256;
      // Masking with the repeated alpha byte can only clear bits, so no channel exceeds alpha. For
      // alpha 0x30 the colour 0x123456 becomes 0x103010.
      pixels[i] = alpha << 24 | (alpha ? 0x123456u & (alpha * 0x010101u) : 0);
    }
    AlphaRuns runs = MeasureAlphaRuns(pixels.data(), pixels.size());
    ASSERT_LE(0, runs.first);
    ASSERT_LE(runs.first, runs.last);
    ASSERT_LE(runs.last, int(pixels.size()));
    for (int i = 0; i < int(pixels.size()); ++i) {
      uint32_t a = pixels[size_t(i)] >> 24;
      // Whatever lies outside the reported range must be fully transparent, since a caller that
      // skips it would otherwise lose a visible pixel.
      if (i < runs.first || i >= runs.last) {
        ASSERT_EQ(a, 0u) << "trial " << trial << " pixel " << i;
      }
      // Checks only that the run is opaque, not that it is the longest; the table in the test
      // above covers that choice.
      if (i >= runs.opaqueFirst && i < runs.opaqueLast) {
        ASSERT_EQ(a, 255u) << "trial " << trial << " pixel " << i;
      }
    }
    // The range must also be tight, with a visible pixel at both ends. An empty range has no ends
    // to look at, and the loop above has then already required every pixel to be transparent.
    if (runs.first < runs.last) {
      EXPECT_NE(pixels[size_t(runs.first)] >> 24, 0u);
      EXPECT_NE(pixels[size_t(runs.last - 1)] >> 24, 0u);
    }
  }
}

// The vector kernels against the plain C++ ones, the oracle: every length up to a few chunks and
// every start offset, chunks of each kind, valid premultiplied sources and any colour or
// destination at all, since the vector forms must copy even the carries of invalid input.
TEST(SpanBlend, VectorKernelsMatchThePlainOnesToTheByte) {
  const BlendKernels* plain = BlendKernelsOf(SimdLevel::Plain);
  ASSERT_NE(plain, nullptr);
  std::mt19937 random(11);
  const size_t count = 96;
  std::vector<uint32_t> src = PremultipliedPixels(count, 5), background(count);
  // Any bits are allowed here, so colour channels may exceed alpha and sums may carry.
  for (uint32_t& p : background) p = uint32_t(random());
  std::vector<uint8_t> coverage(count);
  for (size_t i = 0; i < count; ++i) {
    // Kinds 2 and 3 both give random coverage, so half of the groups of eight are mixed. This
    // cycle is 32 pixels and that of src is 24, so the two line up differently along the 96
    // pixels.
    int kind = int(i / 8) % 4;
    coverage[i] = uint8_t(kind == 0 ? 0 : kind == 1 ? 255 : random() % 256);
  }
  // An opaque colour, a translucent one, and arbitrary bits that need not be valid premultiplied.
  const uint32_t colors[] = {Rgba{200, 100, 50, 255}.PackPremultiplied(), Rgba{200, 100, 50, 180}.PackPremultiplied(),
                             uint32_t(random())};
  int levels = 0;
  for (SimdLevel level : {SimdLevel::Sse2, SimdLevel::Avx2}) {
    const BlendKernels* vector = BlendKernelsOf(level);
    if (!vector) continue;  // not built for this target, or not on this CPU
    ++levels;
    // Eight starts cover every offset within a group of eight pixels. Lengths go 0 to 8 one by
    // one, then 10, 12, 14, 16, 19 and on in growing steps, which keeps the number of runs small.
    for (size_t start = 0; start < 8; ++start)
      for (size_t n = 0; start + n <= count; n += 1 + n / 8) {
        // Compares the whole buffers and not just the n pixels, so a write before start or past
        // the end of the span fails too.
        auto same = [&](auto run, const char* what) {
          std::vector<uint32_t> expected = background, actual = background;
          run(*plain, expected.data() + start);
          run(*vector, actual.data() + start);
          ASSERT_EQ(actual, expected) << what << " at level " << int(level) << ", start " << start << ", length " << n;
        };
        same([&](const BlendKernels& k, uint32_t* d) { k.blend(d, src.data() + start, n); }, "BlendSpan");
        // Includes both ends of the range and their neighbours, where a shortcut for 0 or 255
        // would begin or stop to apply.
        for (uint32_t alpha : {0u, 1u, 90u, 254u, 255u})
          same([&](const BlendKernels& k, uint32_t* d) { k.blendAlpha(d, src.data() + start, n, alpha); },
               "BlendSpanAlpha");
        for (uint32_t color : colors)
          same([&](const BlendKernels& k, uint32_t* d) { k.blendMask(d, coverage.data() + start, n, color); },
               "BlendMaskSpan");
      }
  }
#if defined(__x86_64__)
  // Unavailable levels are skipped above, so without this check the test could pass on x86-64
  // having compared nothing.
  EXPECT_GE(levels, 1) << "SSE2 is the x86-64 baseline";
#endif
}
