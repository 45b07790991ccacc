// The frame loop's hand-over of the ad SDKs' pending events: once a frame, after the clock
// advanced, the installed backend delivers what became due on the main thread.
#pragma once

class AdSdkBackend {
 public:
  virtual ~AdSdkBackend() = default;
  virtual void DeliverDue() = 0;
};

class AdSdks {
 public:
  // The backend behind this run's ad SDK ports (not owned); null removes it.
  static void Install(AdSdkBackend* backend);
  static void DeliverDue();
};
