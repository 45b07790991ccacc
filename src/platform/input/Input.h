// The input state game code reads each frame, by static calls: mouse button 0,
// the pointer position, touches and keys by name. The frame loop feeds it the device's
// events once per frame, before any behaviour runs.
//
// Press semantics of the mouse button and of keys, for what happened since the last frame:
//
//   events this frame          | ...Down | held (GetMouseButton / GetKey) | ...Up
//   ---------------------------+---------+--------------------------------+------
//   none, button was up        |    0    |              0                 |   0
//   press                      |    1    |              1                 |   0
//   none, button was held      |    0    |              1                 |   0
//   release                    |    0    |              0                 |   1
//   press and release          |    1    |              0                 |   1
//   release and press again    |    1    |              1                 |   1
//
// Touches: a finger reports Began in its first frame, Moved in a frame it moved, else
// Stationary, and Ended or Canceled in its last frame; it is gone the frame after. A finger
// that begins and ends between two frames still reports Began first and ends a frame later,
// so no press is lost.
//
// The mouse button and the pointer position also follow one finger, as on a phone: the first
// finger down while no finger drives them, until it lifts; other fingers are only touches.
// (The UI's event system tracks every finger as a pointer of its own.)
#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/input/InputEvent.h"
#include "platform/math/Vector3.h"

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vector2 position;  // screen pixels from the bottom-left corner, y up
};

class Input {
 public:
  // Only button 0 exists: the left mouse button or the finger driving the pointer.
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  // Screen pixels from the bottom-left corner, y up; z is 0.
  static Vector3 mousePosition();

  static int touchCount();
  // The touch at `index` in [0, touchCount()), oldest finger first.
  static Touch GetTouch(int index);

  // Key names as InputEvent lists them; "Escape" is also the device's back button.
  static bool GetKeyDown(const std::string& name);
  static bool GetKey(const std::string& name);
  static bool GetKeyUp(const std::string& name);

  // Starts a frame with the events since the last one; positions are flipped to y up with
  // the framebuffer's height.
  static void BeginFrame(const std::vector<InputEvent>& events, int screenHeight);
  // Nothing pressed, no touches: the state of a fresh run.
  static void Reset();

 private:
  struct State {
    bool buttonHeld = false, buttonDown = false, buttonUp = false;
    Vector2 pointer;
    std::vector<Touch> touches;
    std::vector<InputEvent> deferredTouchEnds;
    int pointerFinger = -1;  // the finger driving the pointer, -1 for none
    std::set<std::string> keysHeld, keysDown, keysUp;
  };

  static void Apply(const InputEvent& event, Vector2 position);
  static void PointerDown(Vector2 position);
  static void PointerUp(Vector2 position);
  // The finger driving the pointer presses, moves and lifts the mouse button.
  static void DrivePointer(const InputEvent& event, Vector2 position);
  static void ApplyTouch(const InputEvent& event, Vector2 position);
  static State& state();
};
