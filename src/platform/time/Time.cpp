// Advancing the game clock.
#include "platform/time/Time.h"

#include <algorithm>

void Time::Advance(float unscaledDelta) {
  // Clamping precedes scaling: a 0.5 s stall at scale 2 adds 0.1 to realTime and 0.2 to
  // scaledTime.
  realDelta = std::clamp(unscaledDelta, 0.0f, maximumDelta);
  scaledDelta = realDelta * scale;
  realTime += realDelta;
  scaledTime += scaledDelta;
  ++frames;
}

void Time::Reset() {
  scaledTime = realTime = 0;
  scaledDelta = realDelta = 0;
  scale = 1;
  frames = 0;
}
