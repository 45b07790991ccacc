// The mediation ad network's SDK as the game sees it: one agent object that serves
// banners, interstitials and rewarded videos and reports loads and shows through events.
// Events are delivered on the main thread, at a frame boundary (AdSdks::DeliverDue), never
// from inside a call. Handlers are added with the Subscribe... calls, each of which names
// its handler for a later Unsubscribe.
// On the desktop the studio's house-ad network stands behind this port; a mobile build
// installs the real SDK behind the same operations.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

enum class BannerPosition { top, bottom };

// The handlers of one event, each under the id it was added with.
template <class Signature>
class MediationHandlers {
 public:
  using Function = std::function<Signature>;

  void Add(std::uint64_t id, Function handler) { entries.emplace_back(id, std::move(handler)); }
  void Remove(std::uint64_t id) {
    std::erase_if(entries, [id](const auto& entry) { return entry.first == id; });
  }
  // In subscription order. A handler added meanwhile waits for the next event; one removed
  // meanwhile is not called.
  template <class... Args>
  void Raise(const Args&... args) const {
    const auto copy = entries;
    for (const auto& [id, handler] : copy)
      if (Has(id)) handler(args...);
  }

 private:
  bool Has(std::uint64_t id) const {
    return std::any_of(entries.begin(), entries.end(), [id](const auto& entry) { return entry.first == id; });
  }
  std::vector<std::pair<std::uint64_t, Function>> entries;
};

class MediationSdk {
 public:
  using Handler = std::function<void()>;
  using ErrorHandler = std::function<void(const std::string& error)>;
  using AvailabilityHandler = std::function<void(bool available)>;
  using PlacementHandler = std::function<void(const std::string& placement)>;
  // Names one subscribed handler; unique over the run, so an id never removes a handler of
  // another agent.
  using SubscriptionId = std::uint64_t;

  virtual ~MediationSdk() = default;

  // The agent installed for this run; a network that serves nothing until one is installed.
  static MediationSdk& Current();
  static void Install(MediationSdk* agent);
  // Tells agents apart over the run, even one made where a gone one stood.
  std::uint64_t serial() const { return serialNumber; }

  // Both called before Init. In test mode the SDK serves its own test adverts, which need
  // no network.
  virtual void SetConsent(bool consent) = 0;
  virtual void SetTestMode(bool testMode) = 0;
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
  SubscriptionId SubscribeInterstitialReady(Handler handler) { return Add(interstitialReady, std::move(handler)); }
  SubscriptionId SubscribeInterstitialLoadFailed(ErrorHandler handler) {
    return Add(interstitialLoadFailed, std::move(handler));
  }
  SubscriptionId SubscribeInterstitialShowSucceeded(Handler handler) {
    return Add(interstitialShowSucceeded, std::move(handler));
  }
  SubscriptionId SubscribeInterstitialShowFailed(ErrorHandler handler) {
    return Add(interstitialShowFailed, std::move(handler));
  }
  SubscriptionId SubscribeInterstitialClicked(Handler handler) { return Add(interstitialClicked, std::move(handler)); }
  SubscriptionId SubscribeInterstitialOpened(Handler handler) { return Add(interstitialOpened, std::move(handler)); }
  SubscriptionId SubscribeInterstitialClosed(Handler handler) { return Add(interstitialClosed, std::move(handler)); }
  SubscriptionId SubscribeRewardedVideoOpened(Handler handler) { return Add(rewardedVideoOpened, std::move(handler)); }
  SubscriptionId SubscribeRewardedVideoClosed(Handler handler) { return Add(rewardedVideoClosed, std::move(handler)); }
  SubscriptionId SubscribeRewardedVideoAvailabilityChanged(AvailabilityHandler handler) {
    return Add(rewardedVideoAvailabilityChanged, std::move(handler));
  }
  SubscriptionId SubscribeRewardedVideoStarted(Handler handler) {
    return Add(rewardedVideoStarted, std::move(handler));
  }
  SubscriptionId SubscribeRewardedVideoEnded(Handler handler) { return Add(rewardedVideoEnded, std::move(handler)); }
  SubscriptionId SubscribeRewardedVideoRewarded(PlacementHandler handler) {
    return Add(rewardedVideoRewarded, std::move(handler));
  }
  SubscriptionId SubscribeRewardedVideoShowFailed(ErrorHandler handler) {
    return Add(rewardedVideoShowFailed, std::move(handler));
  }
  // Removes the handler of `id`, whichever event it listens to; an unknown id does nothing.
  void Unsubscribe(SubscriptionId id);

 protected:
  // For the backends: raise an event to every handler, in subscription order.
  template <class Signature, class... Args>
  static void Raise(const MediationHandlers<Signature>& handlers, const Args&... args) {
    handlers.Raise(args...);
  }

  MediationHandlers<void()> interstitialReady, interstitialShowSucceeded, interstitialClicked, interstitialOpened,
      interstitialClosed, rewardedVideoOpened, rewardedVideoClosed, rewardedVideoStarted, rewardedVideoEnded;
  MediationHandlers<void(const std::string&)> interstitialLoadFailed, interstitialShowFailed, rewardedVideoShowFailed;
  MediationHandlers<void(bool)> rewardedVideoAvailabilityChanged;
  MediationHandlers<void(const std::string&)> rewardedVideoRewarded;

 private:
  template <class Signature>
  static SubscriptionId Add(MediationHandlers<Signature>& handlers, std::function<Signature> handler) {
    const SubscriptionId id = NextId();
    handlers.Add(id, std::move(handler));
    return id;
  }
  static SubscriptionId NextId();

  const std::uint64_t serialNumber = NextId();
};
