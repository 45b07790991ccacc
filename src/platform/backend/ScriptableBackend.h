// A device that scripted input can drive (the headless runner's commands): events injected
// for the next frame's poll, the last presented frame for screenshots, and the frame rate
// of its clock, which advances exactly 1/fps a frame while a script drives it.
#pragma once

#include "platform/backend/Backend.h"
#include "platform/input/InputEvent.h"
#include "platform/render/Image.h"

class ScriptableBackend : public Backend {
 public:
  // Queued for the next frame's poll.
  virtual void Inject(InputEvent event) = 0;
  // The last presented frame (empty before the first present).
  virtual const Image& LastFrame() const = 0;
  virtual int fps() const = 0;
};
