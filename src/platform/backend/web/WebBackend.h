// The browser page as the frame loop's device: the canvas it presents to, the touch, mouse
// and key events of the page, the browser's back gesture, visibility changes, a phone held
// sideways, the clock and new tabs for addresses. One exists at a time; the page's listeners reach it through the
// functions WebBackend.cpp exports to the module.
//
// The canvas covers the picture alone: the 720 x 1280 reference area fitted into the window,
// centred, with the page's own background in the bars beside it (a phone held sideways
// renders no pillarbox). Its pixels follow that size times the screen's density, reduced so
// that they never exceed 720 x 1280: the browser scales that up, and a phone's dense screen
// does not cost the software compositor four times the work.
//
// With a scripted clock (the test page) every frame advances exactly 1/fps, as headless
// runs do, and the script commands injected events run in the same frames. The test page is
// also told each frame's time, from its events to the picture on the canvas, and the part
// of it spent putting the picture there (Module.grilloryFrameTimed(whole, presenting), in
// milliseconds, where the page sets it), so a measurement times every frame of a script.
#pragma once

#include <string>
#include <vector>

#include "platform/backend/ScriptableBackend.h"
#include "platform/input/FingerSlots.h"
#include "platform/render/Image.h"

class WebBackend final : public ScriptableBackend {
 public:
  static constexpr int kFps = 60;

  explicit WebBackend(bool scriptedClock);
  ~WebBackend() override;
  WebBackend(const WebBackend&) = delete;
  WebBackend& operator=(const WebBackend&) = delete;

  // The backend the page's listeners feed; null when none exists.
  static WebBackend* Current();

  void PollEvents(std::vector<InputEvent>& events) override;
  FramebufferSize Size() const override { return size; }
  void Present(const Image& frame) override;
  double Now() const override;
  // Opens a new tab (without a handle back to this page); addresses of other schemes than
  // http, https and the stores' are refused with a warning.
  void OpenURL(const std::string& url) override;
  std::string PlatformName() const override { return "WebGLPlayer"; }
  void OfferFile(const std::string& path, const std::string& type) override;
  // A page cannot close its tab; the browser's back leaves it instead.
  bool CanQuit() const override { return false; }
  // Keeps a history entry of the page's own while the game has a use for the back key, and
  // drops it when not, so the browser's back leaves the page from the game's first screen.
  void UseBackKey(bool used) override;

  void Inject(InputEvent event) override;
  const Image& LastFrame() const override;
  int fps() const override { return kFps; }

  // From the page's listeners: a finger (its browser id), the mouse, the back key.
  void Touch(InputEventKind kind, long browserId, float x, float y);
  void Mouse(InputEventKind kind, float x, float y);
  void Back();
  // The page hidden or frozen, or a phone held sideways (asked to turn upright): the player
  // is away (FocusLost) until none of them holds.
  void Visibility(bool hidden);
  void Frozen(bool frozen);
  void Sideways(bool turned);

 private:
  void FitCanvas();
  void ReportAway();

  bool scriptedClock;
  long frames = 0;
  double frameStart = 0;
  FramebufferSize size;
  std::vector<InputEvent> queued;
  FingerSlots fingers;
  const Image* lastFrame = nullptr;
  bool hidden = false;
  bool frozen = false;
  bool sideways = false;
  bool away = false;
};
