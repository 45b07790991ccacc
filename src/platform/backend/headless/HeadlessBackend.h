// The device of scripted runs: a framebuffer of a fixed size, a virtual clock that advances
// exactly 1/fps at the start of every frame, events queued by the script runner, and the
// last presented frame at hand for screenshots. Nothing here reads the wall clock, so two runs
// with the same inputs present the same frames.
#pragma once

#include <string>
#include <vector>

#include "platform/backend/ScriptableBackend.h"
#include "platform/render/Image.h"

class HeadlessBackend final : public ScriptableBackend {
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

  void Inject(InputEvent event) override;
  // The last presented frame itself, not a copy (the screen's buffer, which lives for the run):
  // screenshots are taken between frames, and a copy would cost a framebuffer of memory and its
  // copying every frame.
  const Image& LastFrame() const override;
  int fps() const override { return framesPerSecond; }
  long framesPolled() const { return frames; }

 private:
  FramebufferSize size;
  int framesPerSecond;
  long frames = 0;
  std::vector<InputEvent> queued;
  const Image* lastFrame = nullptr;
};
