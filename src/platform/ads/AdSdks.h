// The frame loop's hand-over of the ad SDKs' pending events: once a frame, after the clock
// advanced, each installed backend delivers what became due on the main thread.
#pragma once

class AdSdkBackend {
 public:
  virtual ~AdSdkBackend() = default;
  virtual void DeliverDue() = 0;
};

class AdSdks {
 public:
  // Installed by the backends for the time they live.
  static void Add(AdSdkBackend* backend);
  static void Remove(AdSdkBackend* backend);
  static void DeliverDue();
};
