// The adapter of the mediation network, named "ZDMediation" in the studio's configuration;
// it shows banners, interstitials and rewarded videos through the mediation SDK's agent
// and turns the SDK's events into the service's reports.
//
// Per kind: idle -> requested (interstitial: a load is outstanding; video: the SDK's own
// loading is awaited) -> loaded (ready / available) -> idle when shown; a load failure or
// an unavailable video returns to idle. The SDK loads rewarded videos by itself, so a
// video request asks nothing of it: the availability event settles the request.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "adlib/BasicAdNetwork.h"
#include "platform/ads/MediationSdk.h"

class ZDUtilities;

class ZDMediationImplementation : public BasicAdNetwork {
  GRILLORY_BEHAVIOUR(ZDMediationImplementation)
 public:
  void InitializeAdNetwork() override;
  // Only while adverts are enabled.
  void RequestBanner() override;
  void DestroyBanner() override;
  void RequestInterstitial() override;
  void RequestVideoAd() override;
  void ShowInterstitialAd() override;
  void ShowVideoAd() override;
  bool IsInterstitialRequested() override { return interstitialRequested; }
  bool IsInterstitialLoaded() override { return interstitialLoaded; }
  bool IsVideoAdRequested() override { return videoRequested; }
  bool IsVideoAdLoaded() override { return videoLoaded; }

  void OnEnable() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

  // Settings (the scene).
  std::string appKeyAndroid;
  std::string appKeyIOS;
  BannerPosition bannerPosition = BannerPosition::bottom;
  // The SDK's test adverts in place of served ones, as the video-ad adapter's TEST_MODE.
  bool TEST_MODE = false;

  // State.
  std::optional<std::string> appKey;
  bool interstitialRequested = false;
  bool interstitialLoaded = false;
  bool videoRequested = false;
  bool videoLoaded = false;

 private:
  ZDUtilities* Service();
  void OnInterstitialReady();
  void OnInterstitialLoadFailed(const std::string& error);
  void OnInterstitialClosed();
  void OnRewardedVideoAvailabilityChanged(bool available);
  void OnRewardedVideoRewarded(const std::string& placement);
  // A show that ended without its report: the audio paused for it is released.
  void OnShowEndedWithoutReport(const std::string& what);

  // The handlers added to the agent of that serial; 0: none yet.
  std::uint64_t subscribedAgent = 0;
  std::vector<MediationSdk::SubscriptionId> subscriptions;
};
