// The installed ad SDKs and their event hand-over; with none installed the networks serve
// nothing: loads never end and no placement is ever ready.
#include "platform/ads/AdSdks.h"

#include <algorithm>
#include <vector>

#include "platform/ads/SilentMediationSdk.h"
#include "platform/ads/VideoAdSdk.h"

namespace {

// Holds process-wide pointers to the mediation agent and the video SDK, with a do-nothing object
// standing in while either is null, so callers need no null test. Backends sit in a separate list,
// and deliver in the order they were added. None of these pointers is owned, so each must be
// withdrawn before its object is destroyed.
class NoVideoAdSdk final : public VideoAdSdk {
 public:
  void SetMetaData(const VideoAdMetaData&) override {}
  void Initialize(const std::string&, bool) override {}
  bool IsReady(const std::string&) override { return false; }
  void Show(const std::string&) override {}
  void Show(const std::string&, const VideoAdShowOptions&) override {}
};

MediationSdk* mediationAgent = nullptr;
VideoAdSdk* videoAdSdk = nullptr;
std::vector<AdSdkBackend*> backends;

}  // namespace

MediationSdk& MediationSdk::Agent() {
  static SilentMediationSdk none;
  return mediationAgent ? *mediationAgent : none;
}

void MediationSdk::Use(MediationSdk* agent) { mediationAgent = agent; }

MediationSdk::SubscriptionId MediationSdk::NextId() {
  // Subscriptions and agent serial numbers share this counter; the first id is 1.
  static SubscriptionId lastId = 0;
  return ++lastId;
}

void MediationSdk::Unsubscribe(SubscriptionId id) {
  // Each braced list needs pointers of one type, so the events are grouped by handler signature. A
  // new event must be added here too, or its handlers could not be removed.
  for (auto* handlers :
       {&interstitialReady, &interstitialShowSucceeded, &interstitialClicked, &interstitialOpened, &interstitialClosed,
        &rewardedVideoOpened, &rewardedVideoClosed, &rewardedVideoStarted, &rewardedVideoEnded})
    handlers->Remove(id);
  for (auto* handlers :
       {&interstitialLoadFailed, &interstitialShowFailed, &rewardedVideoShowFailed, &rewardedVideoRewarded})
    handlers->Remove(id);
  rewardedVideoAvailabilityChanged.Remove(id);
}

VideoAdSdk& VideoAdSdk::Instance() {
  static NoVideoAdSdk none;
  return videoAdSdk ? *videoAdSdk : none;
}

void VideoAdSdk::Use(VideoAdSdk* sdk) { videoAdSdk = sdk; }

void AdSdks::Add(AdSdkBackend* backend) { backends.push_back(backend); }

void AdSdks::Remove(AdSdkBackend* backend) { std::erase(backends, backend); }

void AdSdks::DeliverDue() {
  // If one backend removes another while delivering, the lookup in the live list skips the removed
  // one; a backend added meanwhile waits for the next call.
  const std::vector<AdSdkBackend*> current = backends;
  for (AdSdkBackend* backend : current)
    if (std::find(backends.begin(), backends.end(), backend) != backends.end()) backend->DeliverDue();
}
