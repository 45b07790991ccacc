// Tests of ZeroedVector: made without values it holds zeros, from a block of the heap that held
// other values before as from a large block of its own; values given are kept.
#include "platform/ZeroedAllocator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

TEST(ZeroedVector, StartsAllZeroFromAReusedBlockAsFromAFreshOne) {
  for (const std::size_t count : {std::size_t(1), std::size_t(1000), std::size_t(3) << 20}) {
    SCOPED_TRACE(std::to_string(count) + " values");
    {
      ZeroedVector<std::uint32_t> used(count, 0xdeadbeefu);  // leaves its block dirty for the next one
      ASSERT_EQ(used.size(), count);
      EXPECT_TRUE(std::ranges::all_of(used, [](std::uint32_t v) { return v == 0xdeadbeefu; }));
    }
    const ZeroedVector<std::uint32_t> made(count);
    ASSERT_EQ(made.size(), count);
    EXPECT_TRUE(std::ranges::all_of(made, [](std::uint32_t v) { return v == 0; }));
    const ZeroedVector<std::uint8_t> bytes(count);
    EXPECT_TRUE(std::ranges::all_of(bytes, [](std::uint8_t v) { return v == 0; }));
  }
}

TEST(ZeroedVector, KeepsTheValuesItIsGivenThroughCopiesAndGrowth) {
  ZeroedVector<std::uint32_t> values = {1, 2, 3};
  values.resize(6);
  values.push_back(7);
  const ZeroedVector<std::uint32_t> copy = values;
  EXPECT_EQ(copy, (ZeroedVector<std::uint32_t>{1, 2, 3, 0, 0, 0, 7}));
}
