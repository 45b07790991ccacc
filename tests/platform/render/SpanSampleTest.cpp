// Tests of the column-table sampling kernels against per-pixel LerpPixel arithmetic.
#include "platform/render/SpanSample.h"

#include "platform/render/SpanBlend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

// One entry per target pixel in each of the three tables, so they must grow together. `left` and
// `right` index texels of a source row, and a weight from 0 to 256 is the share of the right one.
struct Columns {
  std::vector<int> left, right;
  std::vector<uint32_t> weights;
};

// n target pixels reading a row of `width` texels, growing along the row as scaled draws do.
Columns MakeColumns(size_t n, int width, unsigned seed) {
  std::mt19937 random(seed);
  Columns c;
  int x = 0;
  for (size_t i = 0; i < n; ++i) {
    // A step of 0 reads the same texel again, as enlarging does, while 2 or 3 skips texels, as
    // reducing does. The clamp here and on the right tap keeps every index inside the row, so at
    // the last column both taps are the same texel.
    x = std::min(width - 1, x + int(random() % 4));
    c.left.push_back(x);
    c.right.push_back(std::min(width - 1, x + 1));
    // The modulus is 257, not 256, so that a full weight of 256 can come up too.
    c.weights.push_back(random() % 257);
  }
  return c;
}

// Every bit is random, so a colour channel may exceed its alpha. The fixed seed gives the same row
// on each run, which makes a failure repeatable.
std::vector<uint32_t> RandomRow(int width, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<uint32_t> row(static_cast<size_t>(width));
  for (uint32_t& p : row) p = uint32_t(random());
  return row;
}

}  // namespace

TEST(SpanSample, GatherKernelsFilterTheTabledColumnsOfEachPixel) {
  const size_t n = 45;  // whole vector widths and a remainder
  const int width = 140;
  Columns c = MakeColumns(n, width, 1);
  // Different seeds keep the two rows apart, so a kernel that mixed them up would not match.
  std::vector<uint32_t> upper = RandomRow(width, 2), lower = RandomRow(width, 3);
  const uint32_t weight = 77;
  std::vector<uint32_t> nearest(n), lerped(n), bilinear(n);
  GatherSpan(nearest.data(), upper.data(), c.left.data(), n);
  GatherLerpSpan(lerped.data(), upper.data(), c.left.data(), c.right.data(), c.weights.data(), n);
  GatherBilinearSpan(bilinear.data(), upper.data(), lower.data(), c.left.data(), c.right.data(), c.weights.data(),
                     weight, n);
  for (size_t i = 0; i < n; ++i) {
    const size_t l = size_t(c.left[i]), r = size_t(c.right[i]);
    ASSERT_EQ(nearest[i], upper[l]) << i;
    ASSERT_EQ(lerped[i], LerpPixel(upper[l], upper[r], c.weights[i])) << i;
    // The vertical blend first, then the horizontal one: what blending the rows once gives.
    ASSERT_EQ(bilinear[i],
              LerpPixel(LerpPixel(upper[l], lower[l], weight), LerpPixel(upper[r], lower[r], weight), c.weights[i]))
        << i;
  }
}

TEST(SpanSample, VectorBilinearWalkMatchesThePlainOneToTheByte) {
  const SampleKernels* vector = VectorSampleKernels();
  if (!vector) GTEST_SKIP() << "no vector form on this CPU or build";
  // A 37 x 23 rectangle at (5, 3) of a 48 x 30 image, so rows are further apart than its width.
  const int stride = 48;
  std::vector<uint32_t> image = RandomRow(stride * 30, 4);
  // The rectangle covers columns 5 to 41 and rows 3 to 25. Random texels surround it on all sides,
  // so a read that strays past its edges picks up a wrong colour instead of going unnoticed.
  const uint32_t* base = image.data() + 3 * stride + 5;
  // Positions and steps are 16.16 fixed point: 65536 is one texel, and One / 2 is half of one.
  constexpr int32_t One = 1 << 16;
  struct Case {
    const char* name;
    int32_t maxX, maxY, u, v, du, dv;
    size_t n;
  };
  // `maxX` and `maxY` are the last column and row, so 36 and 22 stand for 37 x 23. "starts and
  // ends outside" runs u from -20 to -20 + 32 * 3 = 76, crossing the rectangle on the way. "far
  // outside" starts 4096 texels off and moves 64 a pixel, so its 24 samples never reach the
  // picture.
  const Case cases[] = {
      {"one to one", 36, 22, One / 2, 5 * One / 2, One, 0, 37},
      {"rotated", 36, 22, 3 * One, One, 58000, 21000, 45},
      {"rotated backwards", 36, 22, 30 * One, 20 * One, -47000, -30000, 61},
      {"enlarged", 36, 22, 7 * One + 123, 9 * One + 4567, 9000, 1300, 70},
      {"strongly reduced", 36, 22, 0, 0, 5 * One + 777, 3 * One + 5, 13},
      {"starts and ends outside", 36, 22, -20 * One, -5 * One, 3 * One, One, 33},
      {"one column", 0, 22, One / 3, One / 2, 4000, 9000, 19},
      {"one row", 36, 0, One / 2, One / 3, 20000, -700, 27},
      {"one texel", 0, 0, -One, 2 * One, 30000, 30000, 9},
      {"shorter than a register", 36, 22, 2 * One, 2 * One, 40000, 40000, 5},
      {"far outside", 36, 22, -(1 << 28), 1 << 28, 1 << 22, -(1 << 22), 24},
  };
  for (const Case& c : cases) {
    const SourceWalk walk{base, stride, c.maxX, c.maxY, c.u, c.v, c.du, c.dv};
    // The extra last element is a guard: it must still hold its marker after the kernel has
    // written n pixels.
    std::vector<uint32_t> plain(c.n), fast(c.n + 1, 0xdeadbeef);
    PlainSampleKernels().bilinear(plain.data(), c.n, walk);
    vector->bilinear(fast.data(), c.n, walk);
    for (size_t i = 0; i < c.n; ++i) ASSERT_EQ(fast[i], plain[i]) << c.name << " at " << i;
    EXPECT_EQ(fast[c.n], 0xdeadbeef) << c.name << ": wrote past the span";
  }
}

namespace {

// Column tables as scaled draws build them: for each target x the texel left of its sample point,
// the next one, both clamped into [0, width), and the weight of the right one.
Columns ScaledColumns(size_t n, int width, double scale, double offset) {
  Columns c;
  for (size_t i = 0; i < n; ++i) {
    // Pixel centres are mapped back to the source. With scale 2.3 and offset 4.2, pixel 10 gives
    // 6.3 / 2.3 - 0.5 = 2.239: left 2, right 3, weight 61. Pixel 0 gives -2.109, whose floor is
    // -3, so both taps clamp to column 0. Floor rather than truncation keeps the fraction, and so
    // the weight, from going negative left of the row.
    const double u = (double(i) + 0.5 - offset) / scale - 0.5;
    const int x = int(std::floor(u));
    c.left.push_back(std::clamp(x, 0, width - 1));
    c.right.push_back(std::clamp(x + 1, 0, width - 1));
    c.weights.push_back(uint32_t((u - x) * 256));
  }
  return c;
}

}  // namespace

TEST(SpanSample, VectorColumnLerpMatchesThePlainOneToTheByte) {
  const SampleKernels* vector = VectorSampleKernels();
  if (!vector) GTEST_SKIP() << "no vector form on this CPU or build";
  const int width = 90;
  std::vector<uint32_t> row = RandomRow(width, 5);
  Columns extremes = ScaledColumns(24, width, 1.0, 0.0);
  // Scale 1 without an offset gives whole positions and so only weights of 0. Every odd pixel is
  // set to 256, the full weight, which does not fit in 8 bits and which the truncated fractions of
  // the other scaled tables do not reach.
  for (size_t i = 0; i < extremes.weights.size(); ++i) extremes.weights[i] = i % 2 ? 256 : 0;
  // An offset of -95 puts the first sample at column 95 of a 90-texel row, so all 17 pixels of
  // that case read column 89 with both taps.
  const struct {
    const char* name;
    Columns columns;
  } cases[] = {
      {"near one to one", ScaledColumns(93, width, 1.00006, -0.37)},  // clamped at both ends
      {"enlarged", ScaledColumns(200, width, 2.3, 4.2)},
      {"reduced", ScaledColumns(50, width, 0.55, 0.0)},
      {"starting at the last column", ScaledColumns(17, width, 1.0, -95.0)},
      {"weights 0 and 256", extremes},
      {"irregular taps", MakeColumns(45, width, 6)},
      {"shorter than a register", ScaledColumns(5, width, 1.3, 0.25)},
  };
  for (const auto& [name, c] : cases) {
    const size_t n = c.left.size();
    std::vector<uint32_t> plain(n), fast(n + 1, 0xdeadbeef);
    PlainSampleKernels().gatherLerp(plain.data(), row.data(), c.left.data(), c.right.data(), c.weights.data(), n);
    vector->gatherLerp(fast.data(), row.data(), c.left.data(), c.right.data(), c.weights.data(), n);
    for (size_t i = 0; i < n; ++i) ASSERT_EQ(fast[i], plain[i]) << name << " at " << i;
    EXPECT_EQ(fast[n], 0xdeadbeef) << name << ": wrote past the span";
  }
}
