// The scripted device: virtual clock, injected events, the kept frame.
#include "platform/backend/headless/HeadlessBackend.h"

#include "platform/Log.h"

HeadlessBackend::HeadlessBackend(FramebufferSize size, int fps) : size(size), framesPerSecond(fps) {}

void HeadlessBackend::PollEvents(std::vector<InputEvent>& events) {
  ++frames;
  events.insert(events.end(), queued.begin(), queued.end());
  queued.clear();
}

void HeadlessBackend::Present(const Image& frame) { lastFrame = &frame; }

const Image& HeadlessBackend::LastFrame() const {
  static const Image none;
  return lastFrame ? *lastFrame : none;
}

// Counted in whole frames so the clock never drifts from frames / fps.
double HeadlessBackend::Now() const { return static_cast<double>(frames) / framesPerSecond; }

void HeadlessBackend::OpenURL(const std::string& url) { Log::Info("OpenURL " + url); }

void HeadlessBackend::Inject(InputEvent event) { queued.push_back(std::move(event)); }
