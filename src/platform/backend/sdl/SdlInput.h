// SdlInput: turns SDL's events into InputEvents. The mouse's left button is the
// pointer; each finger is a touch with a small id (FingerSlots); which finger also drives the
// pointer is the engine's business (Input). Keys are reported
// by name, without auto-repeat. Losing focus or being minimised sends the application to the
// background; one FocusLost and one FocusGained per trip, however many SDL events it takes.
#pragma once

#include <SDL.h>

#include <vector>

#include "platform/backend/Backend.h"
#include "platform/input/FingerSlots.h"
#include "platform/input/InputEvent.h"

class SdlInput {
 public:
  SdlInput();

  // Appends what `event` means for the game. `window` is the window's size in points (SDL's
  // mouse coordinates), `pixels` the drawable's size, which events are reported in.
  void Translate(const SDL_Event& event, FramebufferSize window, FramebufferSize pixels, std::vector<InputEvent>& out);

 private:
  void TranslateFinger(const SDL_TouchFingerEvent& finger, FramebufferSize pixels, std::vector<InputEvent>& out);
  void TranslateWindow(const SDL_WindowEvent& window, std::vector<InputEvent>& out);
  void SetBackground(bool focusLost, bool minimised, std::vector<InputEvent>& out);

  FingerSlots fingers;
  bool unfocused = false;
  bool minimized = false;
};
