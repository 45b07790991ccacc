// A device's finger identifiers as the engine's finger ids: each finger down takes the lowest
// free slot (0 to 19), as phones number them, and keeps it until it lifts. Backends use one per
// device, so every finger reaches the game with a small id whatever the device calls it.
#pragma once

#include <array>
#include <cstdint>

#include "platform/input/InputEvent.h"

class FingerSlots {
 public:
  static constexpr int count = 20;

  // The slot of `deviceId` for one of its touch events: a TouchBegan claims the lowest free
  // slot, TouchEnded and TouchCanceled give it back after this event. -1 for a finger that
  // never went down here, or a twenty-first.
  int Slot(std::int64_t deviceId, InputEventKind kind);

 private:
  int Find(std::int64_t deviceId) const;
  int Claim(std::int64_t deviceId);

  std::array<std::int64_t, count> ids{};
  std::array<bool, count> down{};
};
