// The studio's house-ad network: the desktop backend of both ad SDK ports. It behaves as
// the mobile SDKs do: loads take time and end in events, placements become ready by
// themselves after initialisation, a shown advert is gone until the next one loads, and
// every event and show result is delivered on the main thread at a frame boundary.
//
// The adverts are built in and marked as test adverts. Timing runs on the real (unscaled)
// clock, so that an advert still ends while the game behind it stands still:
//   interstitial load  loadSeconds, then ready
//   rewarded video     available loadSeconds after Init, and again loadSeconds after a show
//   placements         ready loadSeconds after Initialize, and again loadSeconds after a show
//   a shown advert     open until Close (the close button) or, for a rewarded video, until
//                      its countdown of showSeconds ends (reward) or Skip (no reward)
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ads/AdSdks.h"
#include "platform/ads/MediationSdk.h"
#include "platform/ads/VideoAdSdk.h"

class HouseAdNetwork final : public MediationSdk, public VideoAdSdk, public AdSdkBackend {
 public:
  struct Settings {
    double loadSeconds = 1.5;
    double showSeconds = 5.0;
  };
  // Installs itself behind both ports and into the frame loop's hand-over.
  explicit HouseAdNetwork(Settings settings);
  ~HouseAdNetwork() override;
  HouseAdNetwork(const HouseAdNetwork&) = delete;
  HouseAdNetwork& operator=(const HouseAdNetwork&) = delete;

  // MediationSdk.
  void SetConsent(bool consent) override { this->consent = consent; }
  void Init(const std::string& appKey) override;
  void ValidateIntegration() override;
  void OnApplicationPause(bool paused) override {}
  void LoadBanner(BannerPosition position) override { banner = position; }
  void DestroyBanner() override { banner.reset(); }
  void LoadInterstitial() override;
  void ShowInterstitial() override;
  void ShowRewardedVideo() override;

  // VideoAdSdk.
  void SetMetaData(const VideoAdMetaData& metaData) override { this->metaData = metaData; }
  void Initialize(const std::string& gameId, bool testMode) override;
  bool IsReady(const std::string& placement) override { return readyPlacements.contains(placement); }
  void Show(const std::string& placement) override;
  void Show(const std::string& placement, const VideoAdShowOptions& options) override;

  // AdSdkBackend.
  void DeliverDue() override;

  // What the player sees and does.
  enum class View { None, Interstitial, RewardedVideo };
  View shownView() const { return shown ? shown->view : View::None; }
  // Whole seconds left of the shown rewarded video's countdown.
  int countdownSeconds() const;
  // The close button: ends an interstitial, and a rewarded video without its reward.
  void Close();
  // Stops a rewarded video before its end: no reward.
  void Skip() { Close(); }
  std::optional<BannerPosition> bannerPosition() const { return banner; }
  bool consentGiven() const { return consent; }
  const VideoAdMetaData& metaDataGiven() const { return metaData; }

 private:
  struct Due {
    double at;
    std::function<void()> run;
  };
  // The advert on screen and how it ends.
  struct Shown {
    View view;
    double endsAt;  // a rewarded video's natural end; never for an interstitial
    std::function<void(bool watched)> end;
  };

  static double Now();
  void After(double seconds, std::function<void()> run) { due.push_back({Now() + seconds, std::move(run)}); }
  void Open(View view, std::function<void(bool watched)> end);
  void MakeRewardedVideoAvailable();
  void ReloadPlacement(const std::string& placement);

  Settings settings;
  std::vector<Due> due;
  std::optional<Shown> shown;
  bool consent = false;
  std::optional<BannerPosition> banner;
  bool mediationStarted = false;
  bool interstitialLoading = false, interstitialLoaded = false, rewardedAvailable = false;
  VideoAdMetaData metaData;
  std::set<std::string> readyPlacements;
};
