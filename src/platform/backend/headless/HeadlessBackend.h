// The device of scripted runs: a framebuffer of a fixed size, a virtual clock that advances
// exactly 1/fps at the start of every frame, events queued by the script runner, and the
// last presented frame kept for screenshots. Nothing here reads the wall clock, so two runs
// with the same inputs present the same frames.
#pragma once

#include <string>
#include <vector>

#include "platform/backend/Backend.h"
#include "platform/render/Image.h"

class HeadlessBackend final : public Backend {
 public:
  HeadlessBackend(FramebufferSize size, int fps);

  // Advances the clock by one frame and hands over the queued events.
  void PollEvents(std::vector<InputEvent>& events) override;
  FramebufferSize Size() const override { return size; }
  void Present(const Image& frame) override;
  double Now() const override;
  // Only logs the address: a scripted run never starts a browser.
  void OpenURL(const std::string& url) override;
  std::string PlatformName() const override { return "Headless"; }

  // Queued for the next frame's poll.
  void Inject(InputEvent event);
  // The last presented frame (empty before the first present).
  const Image& LastFrame() const { return lastFrame; }
  int fps() const { return framesPerSecond; }
  long framesPolled() const { return frames; }

 private:
  FramebufferSize size;
  int framesPerSecond;
  long frames = 0;
  std::vector<InputEvent> queued;
  Image lastFrame;
};
