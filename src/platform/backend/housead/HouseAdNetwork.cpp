// The house-ad network's loads, readiness, shows and event delivery.
#include "platform/backend/housead/HouseAdNetwork.h"

#include <cmath>

#include "platform/Log.h"
#include "platform/time/Time.h"

namespace {

// The placements the house network serves: the interstitial video and the rewarded video.
const char* const kPlacements[] = {"video", "rewardedVideo"};

}  // namespace

HouseAdNetwork::HouseAdNetwork(Settings settings) : settings(settings) {
  MediationSdk::Use(this);
  VideoAdSdk::Use(this);
  AdSdks::Add(this);
}

HouseAdNetwork::~HouseAdNetwork() {
  AdSdks::Remove(this);
  if (&MediationSdk::Agent() == this) MediationSdk::Use(nullptr);
  if (&VideoAdSdk::Instance() == this) VideoAdSdk::Use(nullptr);
}

double HouseAdNetwork::Now() { return Time::unscaledTime(); }

void HouseAdNetwork::Init(const std::string& appKey) {
  if (mediationStarted) return;
  mediationStarted = true;
  Log::Info("house adverts: started with key '" + appKey + "' (test adverts)");
  After(settings.loadSeconds, [this] { MakeRewardedVideoAvailable(); });
}

void HouseAdNetwork::ValidateIntegration() {
  Log::Info(std::string("house adverts: integration ") + (mediationStarted ? "complete" : "not initialised"));
}

void HouseAdNetwork::MakeRewardedVideoAvailable() {
  if (rewardedAvailable) return;
  rewardedAvailable = true;
  Raise(rewardedVideoAvailabilityChanged, true);
}

void HouseAdNetwork::LoadInterstitial() {
  if (!mediationStarted) {
    After(0, [this] { Raise(interstitialLoadFailed, std::string("not initialised")); });
    return;
  }
  if (interstitialLoading) return;
  interstitialLoading = true;
  After(settings.loadSeconds, [this] {
    interstitialLoading = false;
    interstitialLoaded = true;
    Raise(interstitialReady);
  });
}

void HouseAdNetwork::ShowInterstitial() {
  if (!interstitialLoaded || shown) {
    After(0, [this] { Raise(interstitialShowFailed, std::string("no interstitial ready")); });
    return;
  }
  interstitialLoaded = false;
  Open(View::Interstitial, [this](bool) { Raise(interstitialClosed); });
  After(0, [this] {
    Raise(interstitialOpened);
    Raise(interstitialShowSucceeded);
  });
}

void HouseAdNetwork::ShowRewardedVideo() {
  if (!rewardedAvailable || shown) {
    After(0, [this] { Raise(rewardedVideoShowFailed, std::string("no rewarded video available")); });
    return;
  }
  rewardedAvailable = false;
  Open(View::RewardedVideo, [this](bool watched) {
    Raise(rewardedVideoEnded);
    if (watched) Raise(rewardedVideoRewarded, std::string("DefaultRewardedVideo"));
    Raise(rewardedVideoClosed);
    After(settings.loadSeconds, [this] { MakeRewardedVideoAvailable(); });
  });
  After(0, [this] {
    Raise(rewardedVideoOpened);
    Raise(rewardedVideoStarted);
    Raise(rewardedVideoAvailabilityChanged, false);
  });
}

void HouseAdNetwork::Initialize(const std::string& gameId, bool testMode) {
  Log::Info("house adverts: video placements for '" + gameId + "'" + (testMode ? " (test adverts)" : ""));
  for (const char* placement : kPlacements) ReloadPlacement(placement);
}

void HouseAdNetwork::ReloadPlacement(const std::string& placement) {
  After(settings.loadSeconds, [this, placement] { readyPlacements.insert(placement); });
}

void HouseAdNetwork::Show(const std::string& placement) { Show(placement, {}); }

void HouseAdNetwork::Show(const std::string& placement, const VideoAdShowOptions& options) {
  auto report = [this, callback = options.resultCallback](ShowResult result) {
    if (callback) After(0, [callback, result] { callback(result); });
  };
  if (!readyPlacements.contains(placement) || shown) return report(ShowResult::Failed);
  readyPlacements.erase(placement);
  const View view = placement == "rewardedVideo" ? View::RewardedVideo : View::Interstitial;
  Open(view, [this, placement, report](bool watched) {
    report(watched ? ShowResult::Finished : ShowResult::Skipped);
    ReloadPlacement(placement);
  });
}

void HouseAdNetwork::Open(View view, std::function<void(bool watched)> end) {
  const double endsAt = view == View::RewardedVideo ? Now() + settings.showSeconds : INFINITY;
  shown = Shown{view, endsAt, std::move(end)};
}

int HouseAdNetwork::countdownSeconds() const {
  if (!shown || shown->view != View::RewardedVideo) return 0;
  return static_cast<int>(std::ceil(std::max(0.0, shown->endsAt - Now())));
}

void HouseAdNetwork::Close() {
  if (!shown) return;
  const std::function<void(bool)> end = std::move(shown->end);
  shown.reset();
  end(false);
}

void HouseAdNetwork::DeliverDue() {
  if (shown && Now() >= shown->endsAt) {
    const std::function<void(bool)> end = std::move(shown->end);
    shown.reset();
    end(true);
  }
  const double now = Now();
  std::vector<Due> ready;
  for (auto entry = due.begin(); entry != due.end();) {
    if (entry->at <= now) {
      ready.push_back(std::move(*entry));
      entry = due.erase(entry);
    } else {
      ++entry;
    }
  }
  for (Due& entry : ready) entry.run();
}
