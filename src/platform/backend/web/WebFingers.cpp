// Finger slots and the pointer's finger.
#include "platform/backend/web/WebFingers.h"

// Turns a browser touch into engine events, with Slot finding or claiming the finger's place. The
// finger held in pointerSlot is also reported as the pointer, always as id 0. A finger's slot is
// released after its events are queued, so an end or cancel still carries the slot's number.
void WebFingers::Translate(InputEventKind kind, long browserId, float x, float y, std::vector<InputEvent>& out) {
  const bool began = kind == InputEventKind::TouchBegan;
  const int slot = Slot(browserId, began);
  if (slot < 0) return;
  if (began && pointerSlot < 0) pointerSlot = slot;
  const bool drivesPointer = slot == pointerSlot;
  out.push_back({kind, x, y, slot, ""});
  if (drivesPointer) {
    const InputEventKind pointer = began                                ? InputEventKind::PointerDown
                                   : kind == InputEventKind::TouchMoved ? InputEventKind::PointerMove
                                                                        : InputEventKind::PointerUp;
    out.push_back({pointer, x, y, 0, ""});
  }
  if (kind == InputEventKind::TouchEnded || kind == InputEventKind::TouchCanceled) {
    down[slot] = false;
    // Fingers already down do not inherit the pointer; it stays free until a later TouchBegan.
    if (drivesPointer) pointerSlot = -1;
  }
}

int WebFingers::Slot(long browserId, bool claim) {
  for (int slot = 0; slot < kMaxFingers; ++slot)
    if (down[slot] && ids[slot] == browserId) return slot;
  if (!claim) return -1;
  for (int slot = 0; slot < kMaxFingers; ++slot) {
    if (down[slot]) continue;
    down[slot] = true;
    ids[slot] = browserId;
    return slot;
  }
  return -1;
}
