// Per-frame input state built from the device's events.
#include "platform/input/Input.h"

#include <algorithm>

// Keeps all input in one static state that BeginFrame advances and the getters read. BeginFrame
// drops last frame's one-frame flags and finished touches, replays the touch ends held over, then
// applies the new events in order. A touch event takes two paths: DrivePointer may turn it into
// mouse button changes, and ApplyTouch updates the touch list. Held buttons, held keys and live
// touches carry over from frame to frame.
Input::State& Input::state() {
  static State current;
  return current;
}

bool Input::GetMouseButtonDown(int button) { return button == 0 && state().buttonDown; }
bool Input::GetMouseButton(int button) { return button == 0 && state().buttonHeld; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && state().buttonUp; }
Vector3 Input::mousePosition() { return {state().pointer.x, state().pointer.y, 0}; }

int Input::touchCount() { return static_cast<int>(state().touches.size()); }

Touch Input::GetTouch(int index) {
  const auto& touches = state().touches;
  // The default touch looks like finger 0 beginning, so callers must keep the index below
  // touchCount().
  if (index < 0 || index >= static_cast<int>(touches.size())) return {};
  return touches[static_cast<std::size_t>(index)];
}

bool Input::GetKeyDown(const std::string& name) { return state().keysDown.contains(name); }
bool Input::GetKey(const std::string& name) { return state().keysHeld.contains(name); }
bool Input::GetKeyUp(const std::string& name) { return state().keysUp.contains(name); }

void Input::Reset() { state() = State{}; }

void Input::BeginFrame(const std::vector<InputEvent>& events, int screenHeight) {
  State& s = state();
  s.buttonDown = s.buttonUp = false;
  s.keysDown.clear();
  s.keysUp.clear();
  // Finished touches must go before the phases are reset, or they would turn Stationary and stay
  // in the list.
  std::erase_if(s.touches, [](const Touch& touch) {
    return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
  });
  // This also lets a held-over end take effect below, since ApplyTouch defers an end only while
  // the phase is Began.
  for (Touch& touch : s.touches) touch.phase = TouchPhase::Stationary;

  const auto flipped = [&](const InputEvent& event) -> Vector2 {
    return {event.x, static_cast<float>(screenHeight) - event.y};
  };
  // The pointer took these ends when they happened; only the touch list waited for them.
  std::vector<InputEvent> deferred;
  // The list is emptied before the replay because ApplyTouch can append to it.
  deferred.swap(s.deferredTouchEnds);
  for (const InputEvent& event : deferred) ApplyTouch(event, flipped(event));
  for (const InputEvent& event : events) Apply(event, flipped(event));
}

void Input::Apply(const InputEvent& event, Vector2 position) {
  State& s = state();
  switch (event.kind) {
    case InputEventKind::PointerDown: PointerDown(position); break;
    case InputEventKind::PointerMove: s.pointer = position; break;
    case InputEventKind::PointerUp: PointerUp(position); break;
    case InputEventKind::KeyDown:
      // A second KeyDown without a KeyUp between is no new press.
      if (!s.keysHeld.contains(event.key)) s.keysDown.insert(event.key);
      s.keysHeld.insert(event.key);
      break;
    case InputEventKind::KeyUp:
      // erase returns 0 for a key that was not held, so a stray KeyUp reports nothing.
      if (s.keysHeld.erase(event.key)) s.keysUp.insert(event.key);
      break;
    case InputEventKind::TouchBegan:
    case InputEventKind::TouchMoved:
    case InputEventKind::TouchEnded:
    case InputEventKind::TouchCanceled:
      DrivePointer(event, position);
      ApplyTouch(event, position);
      break;
    default:  // quit and focus are the application's business
      break;
  }
}

void Input::PointerDown(Vector2 position) {
  State& s = state();
  s.pointer = position;
  s.buttonDown = s.buttonHeld = true;
}

void Input::PointerUp(Vector2 position) {
  State& s = state();
  s.pointer = position;
  // A release without a press moves the pointer but reports no button up.
  if (s.buttonHeld) s.buttonUp = true;
  s.buttonHeld = false;
}

void Input::DrivePointer(const InputEvent& event, Vector2 position) {
  State& s = state();
  if (event.kind == InputEventKind::TouchBegan) {
    // With fingers 0 and 1 down, lifting 0 releases the button and 1 does not take over; the next
    // finger to begin does.
    if (s.pointerFinger >= 0) return;
    s.pointerFinger = event.fingerId;
    PointerDown(position);
    return;
  }
  if (event.fingerId != s.pointerFinger) return;
  if (event.kind == InputEventKind::TouchMoved) {
    s.pointer = position;
    return;
  }
  s.pointerFinger = -1;
  PointerUp(position);
}

void Input::ApplyTouch(const InputEvent& event, Vector2 position) {
  State& s = state();
  auto found = std::find_if(s.touches.begin(), s.touches.end(),
                            [&](const Touch& touch) { return touch.fingerId == event.fingerId; });
  if (event.kind == InputEventKind::TouchBegan) {
    if (found == s.touches.end()) s.touches.push_back({event.fingerId, TouchPhase::Began, position});
    return;
  }
  if (found == s.touches.end()) return;  // a finger we never saw begin
  // The end waits in the list with its own position, so game code sees Began for one frame. The
  // button was already released by DrivePointer.
  if (found->phase == TouchPhase::Began && event.kind != InputEventKind::TouchMoved) {
    s.deferredTouchEnds.push_back(event);
    return;
  }
  found->position = position;
  // A finger that begins and moves in one frame stays Began, at its latest position.
  if (event.kind == InputEventKind::TouchMoved)
    found->phase = found->phase == TouchPhase::Began ? TouchPhase::Began : TouchPhase::Moved;
  else found->phase = event.kind == InputEventKind::TouchEnded ? TouchPhase::Ended : TouchPhase::Canceled;
}
