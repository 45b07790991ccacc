// The distance between two points of the reference area.
#include "platform/math/Vector3.h"

#include <gtest/gtest.h>

namespace {

TEST(Vector2, DistanceIsTheLengthBetweenTwoPoints) {
  EXPECT_EQ(Vector2::Distance({1, 1}, {4, 5}), 5);
  EXPECT_EQ(Vector2::Distance({4, 5}, {1, 1}), 5);
  EXPECT_EQ(Vector2::Distance({2, 3}, {2, 3}), 0);
}

}  // namespace
