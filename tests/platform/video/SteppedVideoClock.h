// A play clock the test sets by hand. Set moves it and returns once the playing decoder's
// thread has handed over every frame due by then and waits for a later time (or, at the end,
// for its stop), so what a test then takes is exact.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <limits>
#include <mutex>

#include "platform/video/VideoClock.h"

class SteppedVideoClock : public VideoClock {
 public:
  double Now() override {
    std::lock_guard lock(mutex);
    return now;
  }

  void WaitUntil(double due, const std::atomic<bool>& stopping) override {
    std::unique_lock lock(mutex);
    while (!stopping && now < due) {
      waitingFor = due;
      settled.notify_all();
      // Short waits: a stop is seen without a notice from the decoder.
      moved.wait_for(lock, std::chrono::milliseconds(2));
    }
    waitingFor = kNone;
  }

  // The clock at `seconds`, once the decoder has caught up with it.
  void Set(double seconds) {
    std::unique_lock lock(mutex);
    now = seconds;
    moved.notify_all();
    const bool caughtUp = settled.wait_for(lock, std::chrono::seconds(30), [this] { return waitingFor > now; });
    EXPECT_TRUE(caughtUp) << "the decoder never waited past " << seconds << " s";
  }

 private:
  static constexpr double kNone = -std::numeric_limits<double>::infinity();
  std::mutex mutex;
  std::condition_variable moved;
  std::condition_variable settled;
  double now = 0;
  double waitingFor = kNone;
};
