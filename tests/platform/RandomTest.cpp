// The random source: integer ranges exclude their maximum, empty ranges yield the minimum,
// and a seed repeats the sequence.
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

// Draws through static functions on one shared generator, which Seed sets to a known state. The
// range tests look at many draws or at ranges with nothing to draw from, and the last test
// compares two runs.
TEST(Random, IntegerRangeCoversMinimumToMaximumExclusive) {
  Random::Seed(7);
  std::set<int> seen;
  for (int draw = 0; draw < 2000; ++draw) seen.insert(Random::Range(-1, 3));
  EXPECT_EQ(seen, (std::set<int>{-1, 0, 1, 2}));
}

TEST(Random, EmptyRangesYieldTheirMinimum) {
  const std::pair<int, int> ranges[] = {{5, 5}, {5, 2}, {0, 0}, {0, -1}};
  for (const auto& [min, max] : ranges) EXPECT_EQ(Random::Range(min, max), min) << "[" << min << ", " << max << ")";
  EXPECT_EQ(Random::Range(1.5f, 1.5f), 1.5f);
  EXPECT_EQ(Random::Range(2.0f, 1.0f), 2.0f);
}

TEST(Random, FloatRangeStaysWithinItsBounds) {
  for (int draw = 0; draw < 1000; ++draw) {
    const float value = Random::Range(-2.0f, 3.0f);
    ASSERT_GE(value, -2.0f);
    // The maximum itself is accepted here, unlike in the integer range.
    ASSERT_LE(value, 3.0f);
  }
}

TEST(Random, SameSeedSameSequence) {
  auto draws = [] {
    std::vector<int> values;
    for (int i = 0; i < 20; ++i) values.push_back(Random::Range(0, 1000));
    return values;
  };
  Random::Seed(42);
  const std::vector<int> first = draws();
  // Seeding again rewinds the generator; without it the second run would go on from the 21st draw.
  Random::Seed(42);
  EXPECT_EQ(draws(), first);
}
