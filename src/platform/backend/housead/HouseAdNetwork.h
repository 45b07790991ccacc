// The studio's house-ad network: the desktop and web backend of both ad SDK ports. It
// behaves as the mobile SDKs do: loads take time and end in events, placements become ready
// by themselves after initialisation, a shown advert is gone until the next one loads, and
// every event and show result is delivered on the main thread at a frame boundary.
//
// Creatives: in test mode (SetTestMode on the mediation side, Initialize's flag on the
// video side) the built-in test adverts; otherwise pictures fetched from the studio server
// through the HTTP port (HouseAdCreatives.h). An unreachable server, a missing creative or
// an answer that is no picture is an ordinary load failure. A creative whose fetch failed
// (no answer, or an error status) is not asked for again before its back-off has passed:
// backOffSeconds after the first failure, twice as long after each further one, until a
// fetch of it succeeds; nor again during the visit of the screen in front when it failed
// (ScreenVisit): the game shows a creative once per screen at most. A load held back so
// fails at once without a request.
//
// Timing runs on the real (unscaled) clock, so that an advert still ends while the game
// behind it stands still:
//   interstitial load  at least loadSeconds, then ready or failed
//   rewarded video     loading starts at Init; available, or unavailable with another try
//                      retrySeconds later; unavailable and loading again after each show
//                      and once it has stayed unshown for expirySeconds
//   placements         loading starts at Initialize; ready, or another try retrySeconds later
//   banner             shown at its position once its creative has loaded
//   a shown advert     on screen at once (HouseAdView.h); the game behind it freezes (time
//                      scale 0) settleSeconds later, once the library has paused the audio,
//                      and runs on at the scale it had when the advert ends. It stays until
//                      Close (the close button) or, for a rewarded video, until its countdown
//                      of showSeconds ends (reward) or Skip (no reward).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Object.h"
#include "platform/ads/AdSdks.h"
#include "platform/ads/MediationSdk.h"
#include "platform/ads/VideoAdSdk.h"
#include "platform/backend/housead/HouseAdCreatives.h"
#include "platform/backend/housead/HouseAdView.h"

class HttpTransfer;
class Node;

class HouseAdNetwork final : public MediationSdk, public VideoAdSdk, public AdSdkBackend {
 public:
  struct Settings {
    double loadSeconds = 1.5;
    double showSeconds = 5.0;
    double retrySeconds = 30.0;
    double backOffSeconds = 30.0;
    double settleSeconds = 0.1;
    // A rewarded video not shown by then goes stale: unavailable, and loading again.
    double expirySeconds = 3600.0;
    // The studio server's address, ending in "GSrvrsControl/", that creatives are fetched
    // from; without one every fetched load fails.
    std::string studioAddress;
  };
  // Whoever runs the network installs it behind both ports and into the frame loop's
  // hand-over (AdSdks), and removes it before it goes.
  explicit HouseAdNetwork(Settings settings);
  ~HouseAdNetwork() override;
  HouseAdNetwork(const HouseAdNetwork&) = delete;
  HouseAdNetwork& operator=(const HouseAdNetwork&) = delete;

  // Another studio address from now on: the scene's, once it is loaded (or a test's server that moves).
  void SetStudioAddress(const std::string& address) { settings.studioAddress = address; }

  // MediationSdk.
  void SetConsent(bool consent) override { this->consent = consent; }
  void SetTestMode(bool testMode) override { mediationTestMode = testMode; }
  void Init(const std::string& appKey) override;
  void ValidateIntegration() override;
  void OnApplicationPause(bool paused) override {}
  void LoadBanner(BannerPosition position) override;
  void DestroyBanner() override;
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
  // The position asked for, from LoadBanner until DestroyBanner.
  std::optional<BannerPosition> bannerPosition() const { return banner; }
  bool bannerShown() const { return static_cast<bool>(bannerView); }
  bool consentGiven() const { return consent; }
  const VideoAdMetaData& metaDataGiven() const { return metaData; }

 private:
  using Loaded = std::function<void(std::optional<HouseAdCreative> creative, const std::string& error)>;
  struct Due {
    double at;
    std::function<void()> run;
  };
  struct PendingLoad {
    double notBefore;
    HouseAdKind kind;
    bool test;
    std::shared_ptr<HttpTransfer> transfer;  // null in test mode, or within the back-off
    Loaded done;
    std::string address;   // the creative's, when fetched
    std::string heldBack;  // why no fetch was made, when none was
  };
  // When a creative's address may be fetched again, the wait after its next failure, and
  // the screen visit of its last failure.
  struct BackOff {
    double until;
    double seconds;
    long visit;
  };
  // The advert on screen and how it ends.
  struct Shown {
    View view;
    double openedAt;
    double endsAt;  // a rewarded video's natural end; never for an interstitial
    std::function<void(bool watched)> end;
    Ref<Node> node;
    bool frozen = false;
    float scaleBefore = 1;
  };

  static double Now();
  void After(double seconds, std::function<void()> run) { due.push_back({Now() + seconds, std::move(run)}); }
  // Loads a creative: the test one, or the studio server's picture.
  void Load(HouseAdKind kind, bool test, Loaded done);
  void FinishLoad(PendingLoad& load);
  std::shared_ptr<HttpTransfer> TransferOf(const std::string& address);
  // Why a creative whose fetch failed is not fetched now; empty when it may be.
  std::string HeldBack(const std::string& address) const;
  // The back-off of an address whose fetch failed: doubled, or the first.
  void BackOffAfterFailure(const std::string& address);
  void DeliverLoads();
  void Open(View view, const HouseAdCreative& creative, std::function<void(bool watched)> end);
  void Finish(bool watched);
  void FreezeOnceSettled();
  void LoadRewardedVideo();
  void ReloadPlacement(const std::string& placement);

  Settings settings;
  std::vector<Due> due;
  std::vector<PendingLoad> loads;
  std::optional<Shown> shown;
  bool consent = false;
  bool mediationTestMode = false;
  bool videoTestMode = false;
  std::optional<BannerPosition> banner;
  Ref<Node> bannerView;
  int bannerRequests = 0;  // a banner that loads after a later request or a destroy is dropped
  bool mediationStarted = false;
  bool interstitialLoading = false;
  std::optional<HouseAdCreative> interstitial, rewardedVideo;
  int rewardedVideoLoads = 0;  // an expiry meant for an earlier video is dropped
  VideoAdMetaData metaData;
  std::map<std::string, HouseAdCreative> readyPlacements;
  std::map<std::string, BackOff> backOffs;
};
