// The mediation ad network's SDK as the game sees it: one agent object that serves
// banners, interstitials and rewarded videos and reports loads and shows through events.
// Events are delivered on the main thread, at a frame boundary (AdSdks::DeliverDue), never
// from inside a call. Handlers are added with the Subscribe... calls and never removed.
// On the desktop the studio's house-ad network stands behind this port; a mobile build
// installs the real SDK behind the same operations.
#pragma once

#include <functional>
#include <string>
#include <vector>

enum class BannerPosition { top, bottom };

class MediationSdk {
 public:
  using Handler = std::function<void()>;
  using ErrorHandler = std::function<void(const std::string& error)>;
  using AvailabilityHandler = std::function<void(bool available)>;
  using PlacementHandler = std::function<void(const std::string& placement)>;

  virtual ~MediationSdk() = default;

  // The agent installed for this run; a network that serves nothing until one is installed.
  static MediationSdk& Agent();
  static void Use(MediationSdk* agent);

  // Called before Init.
  virtual void SetConsent(bool consent) = 0;
  // Afterwards rewarded videos load by themselves and their availability is reported.
  virtual void Init(const std::string& appKey) = 0;
  virtual void ValidateIntegration() = 0;
  virtual void OnApplicationPause(bool paused) = 0;
  // The adaptive banner size; the banner shows itself once loaded.
  virtual void LoadBanner(BannerPosition position) = 0;
  virtual void DestroyBanner() = 0;
  // Ends in an interstitial-ready or load-failed event.
  virtual void LoadInterstitial() = 0;
  // Ends, for a shown advert, in the interstitial-closed event.
  virtual void ShowInterstitial() = 0;
  // Ends, for a watched video, in the rewarded event.
  virtual void ShowRewardedVideo() = 0;

  // Events.
  void SubscribeInterstitialReady(Handler handler) { interstitialReady.push_back(std::move(handler)); }
  void SubscribeInterstitialLoadFailed(ErrorHandler handler) { interstitialLoadFailed.push_back(std::move(handler)); }
  void SubscribeInterstitialShowSucceeded(Handler handler) { interstitialShowSucceeded.push_back(std::move(handler)); }
  void SubscribeInterstitialShowFailed(ErrorHandler handler) { interstitialShowFailed.push_back(std::move(handler)); }
  void SubscribeInterstitialClicked(Handler handler) { interstitialClicked.push_back(std::move(handler)); }
  void SubscribeInterstitialOpened(Handler handler) { interstitialOpened.push_back(std::move(handler)); }
  void SubscribeInterstitialClosed(Handler handler) { interstitialClosed.push_back(std::move(handler)); }
  void SubscribeRewardedVideoOpened(Handler handler) { rewardedVideoOpened.push_back(std::move(handler)); }
  void SubscribeRewardedVideoClosed(Handler handler) { rewardedVideoClosed.push_back(std::move(handler)); }
  void SubscribeRewardedVideoAvailabilityChanged(AvailabilityHandler handler) {
    rewardedVideoAvailabilityChanged.push_back(std::move(handler));
  }
  void SubscribeRewardedVideoStarted(Handler handler) { rewardedVideoStarted.push_back(std::move(handler)); }
  void SubscribeRewardedVideoEnded(Handler handler) { rewardedVideoEnded.push_back(std::move(handler)); }
  void SubscribeRewardedVideoRewarded(PlacementHandler handler) { rewardedVideoRewarded.push_back(std::move(handler)); }
  void SubscribeRewardedVideoShowFailed(ErrorHandler handler) { rewardedVideoShowFailed.push_back(std::move(handler)); }

 protected:
  // For the backends: raise an event to every handler, in subscription order.
  template <class... Params, class... Args>
  static void Raise(const std::vector<std::function<void(Params...)>>& handlers, const Args&... args) {
    const auto copy = handlers;  // a handler may subscribe further handlers
    for (const auto& handler : copy) handler(args...);
  }

  std::vector<Handler> interstitialReady, interstitialShowSucceeded, interstitialClicked, interstitialOpened,
      interstitialClosed, rewardedVideoOpened, rewardedVideoClosed, rewardedVideoStarted, rewardedVideoEnded;
  std::vector<ErrorHandler> interstitialLoadFailed, interstitialShowFailed, rewardedVideoShowFailed;
  std::vector<AvailabilityHandler> rewardedVideoAvailabilityChanged;
  std::vector<PlacementHandler> rewardedVideoRewarded;
};
