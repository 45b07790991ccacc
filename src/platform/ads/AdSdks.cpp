// The installed ad SDKs and their event hand-over; reaching one that is not installed is an
// error (a run without adverts installs NoAdSdks).
#include "platform/ads/AdSdks.h"

#include <stdexcept>

#include "platform/ads/MediationSdk.h"
#include "platform/ads/VideoAdSdk.h"

namespace {

// Holds one slot each for the mediation agent, the video ad SDK and the event backend, filled
// separately by their Install calls without taking ownership. Whatever is installed must therefore
// outlive its use. Using an empty slot throws std::logic_error.
MediationSdk* mediationAgent = nullptr;
VideoAdSdk* videoAdSdk = nullptr;
AdSdkBackend* installedBackend = nullptr;

}  // namespace

MediationSdk& MediationSdk::Current() {
  if (!mediationAgent) throw std::logic_error("no mediation SDK is installed");
  return *mediationAgent;
}

void MediationSdk::Install(MediationSdk* agent) { mediationAgent = agent; }

// Agent serials and subscription ids draw on this one counter: an agent given serial 1 may get 2
// for its first subscription. Zero is not handed out first.
MediationSdk::SubscriptionId MediationSdk::NextId() {
  static SubscriptionId lastId = 0;
  return ++lastId;
}

// The id doesn't tell which event it belongs to, so every list is tried; lists without it are
// unchanged. The loops are split by handler signature, and a new event must be added here or its
// handlers could not be removed.
void MediationSdk::Unsubscribe(SubscriptionId id) {
  for (auto* handlers :
       {&interstitialReady, &interstitialShowSucceeded, &interstitialClicked, &interstitialOpened, &interstitialClosed,
        &rewardedVideoOpened, &rewardedVideoClosed, &rewardedVideoStarted, &rewardedVideoEnded})
    handlers->Remove(id);
  for (auto* handlers :
       {&interstitialLoadFailed, &interstitialShowFailed, &rewardedVideoShowFailed, &rewardedVideoRewarded})
    handlers->Remove(id);
  rewardedVideoAvailabilityChanged.Remove(id);
}

VideoAdSdk& VideoAdSdk::Current() {
  if (!videoAdSdk) throw std::logic_error("no video ad SDK is installed");
  return *videoAdSdk;
}

void VideoAdSdk::Install(VideoAdSdk* sdk) { videoAdSdk = sdk; }

void AdSdks::Install(AdSdkBackend* backend) { installedBackend = backend; }

void AdSdks::DeliverDue() {
  if (!installedBackend) throw std::logic_error("no ad SDK backend is installed: no events could be handed over");
  installedBackend->DeliverDue();
}
