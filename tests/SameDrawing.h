// Two drawing copies the same: premultiplied, the same pixels and the same coverage record.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>

#include "platform/render/Image.h"

inline void ExpectSameDrawing(const Image& shown, const Image& expected) {
  ASSERT_TRUE(shown.IsPremultiplied());
  EXPECT_TRUE(std::ranges::equal(shown.Pixels(), expected.Pixels()));
  ASSERT_EQ(shown.Coverage().size(), expected.Coverage().size());
  for (std::size_t y = 0; y < expected.Coverage().size(); ++y)
    EXPECT_TRUE(shown.Coverage()[y] == expected.Coverage()[y]) << "coverage of row " << y;
}
