// The steady clock of the machine as a video play clock: a wait sleeps in short steps so that
// a stop is seen at once.
#include "platform/video/VideoClock.h"

#include <chrono>
#include <thread>

namespace {

class SteadyVideoClock : public VideoClock {
 public:
  double Now() override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  }

  void WaitUntil(double due, const std::atomic<bool>& stopping) override {
    while (!stopping && Now() < due) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
};

}  // namespace

VideoClock& VideoClock::Steady() {
  static SteadyVideoClock clock;
  return clock;
}
