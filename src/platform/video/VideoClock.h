// The play clock videos keep their pace by: the time in seconds and a wait for a later time.
// The decoders take the machine's steady clock unless they are given another (a test steps
// one by hand).
#pragma once

#include <atomic>

class VideoClock {
 public:
  virtual ~VideoClock() = default;
  virtual double Now() = 0;
  // Returns once Now() has reached `due`, or soon after `stopping` is set.
  virtual void WaitUntil(double due, const std::atomic<bool>& stopping) = 0;

  // The machine's steady clock.
  static VideoClock& Steady();
};
