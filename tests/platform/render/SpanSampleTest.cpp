// Tests of the column-table sampling kernels against per-pixel LerpPixel arithmetic.
#include "platform/render/SpanSample.h"

#include "platform/render/SpanBlend.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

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
    x = std::min(width - 1, x + int(random() % 4));
    c.left.push_back(x);
    c.right.push_back(std::min(width - 1, x + 1));
    c.weights.push_back(random() % 257);
  }
  return c;
}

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
