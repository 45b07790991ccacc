// Finger slots: the lowest free slot for each finger down, kept until it lifts; fingers never
// seen going down, and a twenty-first, get none.
#include "platform/input/FingerSlots.h"

#include <gtest/gtest.h>

namespace {

using K = InputEventKind;

TEST(FingerSlots, EachFingerTakesTheLowestFreeSlotUntilItLifts) {
  FingerSlots slots;
  EXPECT_EQ(slots.Slot(1000, K::TouchBegan), 0);
  EXPECT_EQ(slots.Slot(77, K::TouchBegan), 1);
  EXPECT_EQ(slots.Slot(1000, K::TouchMoved), 0);
  EXPECT_EQ(slots.Slot(1000, K::TouchEnded), 0) << "the lifting event still has its slot";
  EXPECT_EQ(slots.Slot(1000, K::TouchMoved), -1) << "gone after it lifted";
  EXPECT_EQ(slots.Slot(5, K::TouchBegan), 0) << "the freed slot is the lowest";
  EXPECT_EQ(slots.Slot(77, K::TouchCanceled), 1);
  EXPECT_EQ(slots.Slot(123, K::TouchEnded), -1) << "a finger never seen going down";
}

TEST(FingerSlots, ATwentyFirstFingerIsIgnored) {
  FingerSlots slots;
  for (int finger = 0; finger < FingerSlots::count; ++finger)
    EXPECT_EQ(slots.Slot(finger + 100, K::TouchBegan), finger);
  EXPECT_EQ(slots.Slot(999, K::TouchBegan), -1);
  EXPECT_EQ(slots.Slot(999, K::TouchEnded), -1);
}

}  // namespace
