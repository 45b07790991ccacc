// The installed ad SDKs and their event hand-over; with none installed the networks serve
// nothing: loads never end and no placement is ever ready (a platform without adverts).
#include "platform/ads/AdSdks.h"

#include "platform/ads/SilentMediationSdk.h"
#include "platform/ads/VideoAdSdk.h"

namespace {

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
AdSdkBackend* installedBackend = nullptr;

}  // namespace

MediationSdk& MediationSdk::Current() {
  static SilentMediationSdk none;
  return mediationAgent ? *mediationAgent : none;
}

void MediationSdk::Install(MediationSdk* agent) { mediationAgent = agent; }

MediationSdk::SubscriptionId MediationSdk::NextId() {
  static SubscriptionId lastId = 0;
  return ++lastId;
}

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
  static NoVideoAdSdk none;
  return videoAdSdk ? *videoAdSdk : none;
}

void VideoAdSdk::Install(VideoAdSdk* sdk) { videoAdSdk = sdk; }

void AdSdks::Install(AdSdkBackend* backend) { installedBackend = backend; }

void AdSdks::DeliverDue() {
  if (installedBackend) installedBackend->DeliverDue();
}
