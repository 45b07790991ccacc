// The device as the frame loop sees it: events since the last frame, the framebuffer's
// size, presenting a finished frame, the clock and the few desktop services (opening an
// address). One backend per device kind: sdl/ for the desktop window, headless/ for
// scripted runs. Nothing above the backends knows which one runs.
#pragma once

#include <string>
#include <vector>

#include "platform/input/InputEvent.h"

class Image;

struct FramebufferSize {
  int width = 0;
  int height = 0;
  bool operator==(const FramebufferSize&) const = default;
};

class Backend {
 public:
  virtual ~Backend() = default;

  // Appends every event since the previous poll, oldest first. Called once at the start of
  // each frame.
  virtual void PollEvents(std::vector<InputEvent>& events) = 0;
  // The size in pixels the next frame must have; it may change between frames (a resized
  // window). Event positions are in the same pixels.
  virtual FramebufferSize Size() const = 0;
  // Shows the finished frame (Size() pixels, premultiplied RGBA). May wait for the display.
  virtual void Present(const Image& frame) = 0;
  // Seconds on a monotonic clock; the frame loop takes the difference between two frames
  // as the real frame delta. Headless runs read a virtual clock here.
  virtual double Now() const = 0;
  // Opens a web or store address in the system's handler; failures are logged, never fatal.
  virtual void OpenURL(const std::string& url) = 0;
  // The platform's name as game code queries it ("LinuxPlayer", "Headless").
  virtual std::string PlatformName() const = 0;
  // False where the program cannot end itself (a web page): the game's quit is then ignored.
  virtual bool CanQuit() const { return true; }
  // Whether the game has a use for the back key now (see ApplicationServices::UseBackKey).
  virtual void UseBackKey(bool used) {}
};
