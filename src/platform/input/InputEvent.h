// What a device reports between two frames, in the order it happened: pointer and touch
// events, keys, the quit request and focus changes. Backends produce them; the frame loop
// hands them to Input and the event system at the start of the frame.
#pragma once

#include <string>

enum class InputEventKind {
  PointerDown,  // mouse button 0 (or the primary finger) went down at x, y
  PointerMove,  // the pointer moved to x, y (held or not)
  PointerUp,    // mouse button 0 went up at x, y
  TouchBegan,   // finger `fingerId` touched at x, y
  TouchMoved,
  TouchEnded,
  TouchCanceled,
  KeyDown,  // key `key` went down (auto-repeat is not reported)
  KeyUp,
  Quit,         // the window was closed or the system asks the game to end
  FocusLost,    // the application goes to the background
  FocusGained,  // and comes back
};

// NOTE: x and y are framebuffer pixels with the origin at the top-left corner, y down, as
// devices report them; Input turns them into y-up screen positions.
// Key names: "Escape" (also the device's back button), "Return", "Space", "Backspace",
// "Tab", "Up", "Down", "Left", "Right", and lower-case letters and digits ("u", "7").
struct InputEvent {
  InputEventKind kind = InputEventKind::PointerMove;
  float x = 0;
  float y = 0;
  int fingerId = 0;
  std::string key;
};

// Whether `name` is one of the key names above.
bool IsKeyName(const std::string& name);
// The key names in words, for a message that refuses another.
inline constexpr const char* kKeyNamesText =
    "Escape, Return, Space, Backspace, Tab, Up, Down, Left, Right, a lower-case letter or a digit";
