// Claiming and giving back finger slots.
#include "platform/input/FingerSlots.h"

// Looks the id up among the occupied slots, so a repeated begin keeps its slot. An end clears only
// the down flag: that event still gets its slot number, and the old id is ignored until the slot
// is claimed again.
int FingerSlots::Slot(std::int64_t deviceId, InputEventKind kind) {
  const int found = Find(deviceId);
  if (kind == InputEventKind::TouchBegan) return found >= 0 ? found : Claim(deviceId);
  if (found >= 0 && (kind == InputEventKind::TouchEnded || kind == InputEventKind::TouchCanceled))
    down[static_cast<std::size_t>(found)] = false;
  return found;
}

int FingerSlots::Find(std::int64_t deviceId) const {
  for (std::size_t slot = 0; slot < count; ++slot)
    if (down[slot] && ids[slot] == deviceId) return static_cast<int>(slot);
  return -1;
}

int FingerSlots::Claim(std::int64_t deviceId) {
  for (std::size_t slot = 0; slot < count; ++slot) {
    if (down[slot]) continue;
    down[slot] = true;
    ids[slot] = deviceId;
    return static_cast<int>(slot);
  }
  return -1;
}
