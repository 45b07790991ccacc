// The browser's touch identifiers as the engine's finger ids: each finger down takes the
// lowest free slot (0 to 19) until it lifts, and the first finger down while none drives the
// pointer also moves the pointer, as on the desktop.
#pragma once

#include <array>
#include <vector>

#include "platform/input/InputEvent.h"

class WebFingers {
 public:
  static constexpr int kMaxFingers = 20;

  // Appends the engine's events for one touch event of the browser: Touch* with the slot,
  // and Pointer* when that finger drives the pointer. A finger the browser reports that
  // never went down here (or a twenty-first) is ignored.
  void Translate(InputEventKind kind, long browserId, float x, float y, std::vector<InputEvent>& out);

 private:
  int Slot(long browserId, bool claim);

  std::array<long, kMaxFingers> ids{};
  std::array<bool, kMaxFingers> down{};
  int pointerSlot = -1;
};
