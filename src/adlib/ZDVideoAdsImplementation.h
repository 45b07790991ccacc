// The adapter of the video-ad network, named "ZDVideoAds" in the studio's configuration;
// it shows interstitials and rewarded videos. The SDK loads its placements by itself, so a
// request only marks the kind as awaited; the check loop polls the placements ten times a
// second and reports a ready one, or a failure after about four seconds of waiting.
//
// The waiting counters add a constant 0.1 per pass in single precision: forty additions
// stay just below 4.0, so a time-out comes on the 41st unready pass, and again every 41
// passes. After a time-out the kind stays requested and is still reported once ready.
// The interstitial's completion is reported as its show starts.
#pragma once

#include <string>

#include "adlib/BasicAdNetwork.h"
#include "platform/ads/VideoAdSdk.h"
#include "platform/time/Sequence.h"

class ZDUtilities;

class ZDVideoAdsImplementation : public BasicAdNetwork {
  GRILLORY_BEHAVIOUR(ZDVideoAdsImplementation)
 public:
  void InitializeAdNetwork() override;
  void RequestInterstitial() override;
  void RequestVideoAd() override;
  void ShowInterstitialAd() override;
  void ShowVideoAd() override;
  // Shows the next ready rewarded video at once.
  void ShowForcedVideoAd() override;
  bool IsInterstitialRequested() override { return interstitialRequested; }
  bool IsInterstitialLoaded() override { return interstitialLoaded; }
  bool IsVideoAdRequested() override { return videoRequested; }
  bool IsVideoAdLoaded() override { return videoLoaded; }

  // The outcome of a rewarded video's show: only a finished one is reported.
  void HandleShowResult(ShowResult result);

  // Settings (the scene).
  std::string ANDROIDID;
  std::string IOSID;
  std::string rewardedVideoPlacementString = "rewardedVideo";
  std::string videoPlacementString = "video";
  bool TEST_MODE = false;

  // State.
  bool videoRequested = false;
  bool videoLoaded = false;
  bool interstitialRequested = false;
  bool interstitialLoaded = false;
  bool videoForced = false;
  float timeOut = 0;
  float timeOutInterstitial = 0;

 private:
  ZDUtilities* Service();
  // One pass every 0.1 s of game clock for the rest of the run.
  Sequence CheckLoop();
  void CheckVideo();
  void CheckInterstitial();
  VideoAdShowOptions ResultOptions();
};
