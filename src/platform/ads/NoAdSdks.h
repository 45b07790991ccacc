// The ad SDKs of a run without adverts, installed explicitly in their place: every call is
// accepted, no event is ever raised, loads never end and no placement is ever ready.
#pragma once

#include <string>

#include "platform/ads/AdSdks.h"
#include "platform/ads/SilentMediationSdk.h"
#include "platform/ads/VideoAdSdk.h"

class NoAdSdks final : public SilentMediationSdk, public VideoAdSdk, public AdSdkBackend {
 public:
  // Installs itself behind the three ad ports; RemoveAll takes them away again.
  void InstallAll();
  static void RemoveAll();

  void SetMetaData(const VideoAdMetaData&) override {}
  void Initialize(const std::string&, bool) override {}
  bool IsReady(const std::string&) override { return false; }
  void Show(const std::string&) override {}
  void Show(const std::string&, const VideoAdShowOptions&) override {}
  void DeliverDue() override {}
};
