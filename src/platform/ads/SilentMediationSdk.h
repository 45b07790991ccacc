// A mediation agent that serves nothing: every operation is accepted and no event is ever
// raised, so loads never end and no placement is ever ready. It is the mediation side of
// NoAdSdks, and the base of agents that raise their events by hand.
#pragma once

#include <string>

#include "platform/ads/MediationSdk.h"

class SilentMediationSdk : public MediationSdk {
 public:
  void SetConsent(bool) override {}
  void SetTestMode(bool) override {}
  void Init(const std::string&) override {}
  void ValidateIntegration() override {}
  void OnApplicationPause(bool) override {}
  void LoadBanner(BannerPosition) override {}
  void DestroyBanner() override {}
  void LoadInterstitial() override {}
  void ShowInterstitial() override {}
  void ShowRewardedVideo() override {}
};
