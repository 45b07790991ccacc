// The game clock: the frame delta is clamped, the time scale scales it, and the unscaled
// clock keeps running.
#include "platform/time/Time.h"

#include <gtest/gtest.h>

namespace {

// Advances the static game clock by hand, one call per frame, and reads back the deltas, totals
// and frame count. The clock is shared by the whole process, so it is reset before and after each
// test; otherwise a time scale or total would leak into the next one.
class TimeTest : public ::testing::Test {
 protected:
  TimeTest() { Time::Reset(); }
  ~TimeTest() override { Time::Reset(); }
};

}  // namespace

TEST_F(TimeTest, FrameDeltaIsClampedToTheLongestFrame) {
  const std::pair<float, float> cases[] = {{0.016f, 0.016f},
                                           {Time::maximumDelta, Time::maximumDelta},
                                           {5.0f, Time::maximumDelta},
                                           {0.0f, 0.0f},
                                           {-1.0f, 0.0f}};
  for (const auto& [given, taken] : cases) {
    // The clock runs on through the cases, so each compares the growth since this reading.
    const double before = Time::time();
    Time::Advance(given);
    EXPECT_FLOAT_EQ(Time::deltaTime(), taken) << given;
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), taken) << given;
    EXPECT_NEAR(Time::time() - before, taken, 1e-6) << given;
  }
  EXPECT_EQ(Time::frameCount(), 5);
}

TEST_F(TimeTest, TimeScaleScalesTheGameClockOnly) {
  Time::SetTimeScale(0.5f);
  Time::Advance(0.1f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
  Time::SetTimeScale(0);
  Time::Advance(0.1f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
  // Half scale adds 0.05 and the stopped frame adds 0, while the unscaled clock takes 0.1 from
  // both.
  EXPECT_NEAR(Time::time(), 0.05, 1e-6);
  EXPECT_NEAR(Time::unscaledTime(), 0.2, 1e-6);

  Time::SetTimeScale(-3);
  EXPECT_EQ(Time::timeScale(), 0.0f) << "a negative scale means stopped";
}
