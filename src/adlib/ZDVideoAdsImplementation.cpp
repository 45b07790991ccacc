// The video-ad adapter: consent metadata, requests, shows and the check loop.
#include "adlib/ZDVideoAdsImplementation.h"

#include "adlib/ZD.h"
#include "adlib/ZDUtilities.h"
#include "platform/scene/Reflect.h"

// Keeps a requested flag, a loaded flag and a waiting counter for either kind of ad and joins the
// game's calls to the SDK through them. A request only sets a flag; CheckLoop, started by
// InitializeAdNetwork, finds it on a later pass, asks the SDK whether the placement is ready and
// tells the ZDUtilities on the same node. A rewarded show comes back through HandleShowResult.
// Requests made before initialization wait until the loop runs.
GRILLORY_REGISTER(ZDVideoAdsImplementation, BasicAdNetwork) {
  type.Field("ANDROIDID", &ZDVideoAdsImplementation::ANDROIDID);
  type.Field("IOSID", &ZDVideoAdsImplementation::IOSID);
  type.Field("rewardedVideoPlacementString", &ZDVideoAdsImplementation::rewardedVideoPlacementString);
  type.Field("videoPlacementString", &ZDVideoAdsImplementation::videoPlacementString);
  type.Field("TEST_MODE", &ZDVideoAdsImplementation::TEST_MODE);
}

namespace {

void LogStep(const std::string& step) { ZD::Log("VideoAds: " + step); }

// Each pass adds this constant, not the real time that passed.
constexpr float kPassSeconds = 0.1f;
constexpr float kTimeOutSeconds = 4.0f;

}  // namespace

ZDUtilities* ZDVideoAdsImplementation::Service() { return node().GetComponent<ZDUtilities>(); }

void ZDVideoAdsImplementation::InitializeAdNetwork() {
  ZDUtilities* service = Service();
  VideoAdMetaData gdpr{"gdpr", {}};
  // A missing service counts as no consent. The metadata is set before Initialize, so the SDK
  // starts with the answer already given.
  gdpr.Set("consent", service && service->USERCONSENT() ? "true" : "false");
  VideoAdSdk& sdk = VideoAdSdk::Current();
  sdk.SetMetaData(gdpr);
  sdk.Initialize(ANDROIDID, TEST_MODE);
  // The loop has no end, so initialize once: a second loop would advance the waiting counters
  // twice as fast.
  StartSequence(CheckLoop());
}

void ZDVideoAdsImplementation::RequestVideoAd() {
  if (videoRequested) return;
  LogStep("video requested");
  videoRequested = true;
}

void ZDVideoAdsImplementation::RequestInterstitial() {
  if (interstitialRequested) return;
  LogStep("interstitial requested");
  interstitialRequested = true;
}

VideoAdShowOptions ZDVideoAdsImplementation::ResultOptions() {
  Ref<ZDVideoAdsImplementation> self(this);
  // The show may end after this component is gone, so the callback holds a Ref and tests it
  // instead of using a bare this.
  return {[self](ShowResult result) {
    if (self) self->HandleShowResult(result);
  }};
}

void ZDVideoAdsImplementation::ShowVideoAd() {
  LogStep("video show");
  VideoAdSdk::Current().Show(rewardedVideoPlacementString, ResultOptions());
  videoRequested = videoLoaded = false;
}

void ZDVideoAdsImplementation::ShowForcedVideoAd() {
  if (videoRequested || videoLoaded) return;
  LogStep("video forced");
  // Nothing is shown yet: this flag makes CheckVideo show the video once it is ready instead of
  // reporting it as loaded.
  videoForced = true;
  videoRequested = true;
  videoLoaded = false;
}

void ZDVideoAdsImplementation::ShowInterstitialAd() {
  LogStep("interstitial show");
  // No options are passed, so the outcome of an interstitial never reaches HandleShowResult.
  VideoAdSdk::Current().Show(videoPlacementString);
  interstitialRequested = interstitialLoaded = false;
  if (ZDUtilities* service = Service()) service->InterstitialCompleted();
}

void ZDVideoAdsImplementation::HandleShowResult(ShowResult result) {
  if (result != ShowResult::Finished) {
    // Skipped or failed: no reward, but the audio paused for the show is released.
    LogStep(result == ShowResult::Skipped ? "video skipped" : "video show failed");
    if (ZDUtilities* service = Service()) service->AdvertEndedWithoutReport();
    return;
  }
  LogStep("video completed");
  videoRequested = videoLoaded = false;
  videoForced = false;
  if (ZDUtilities* service = Service()) service->VideoAdCompleted(*this);
}

Sequence ZDVideoAdsImplementation::CheckLoop() {
  while (true) {
    co_await Wait(kPassSeconds);
    if (videoRequested) CheckVideo();
    if (interstitialRequested) CheckInterstitial();
  }
}

void ZDVideoAdsImplementation::CheckVideo() {
  VideoAdSdk& sdk = VideoAdSdk::Current();
  ZDUtilities* service = Service();
  videoLoaded = sdk.IsReady(rewardedVideoPlacementString);
  if (videoLoaded) {
    timeOut = 0;
    // Cleared before the service is told, so a new request made inside its handler is not wiped
    // out afterwards.
    videoRequested = false;
    if (videoForced) {
      LogStep("video forced show");
      sdk.Show(rewardedVideoPlacementString, ResultOptions());
    } else {
      LogStep("video loaded");
      if (service) service->VideoAdLoadSuccess(*this);
    }
    return;
  }
  timeOut += kPassSeconds;
  if (timeOut < kTimeOutSeconds) return;
  LogStep("video failed timed out");
  // The request stays but is no longer forced: a video that becomes ready after the time-out is
  // reported as loaded, not shown unexpectedly.
  videoForced = false;
  timeOut = 0;
  if (service) service->VideoAdLoadFailed(*this);
}

// Polls as CheckVideo does, but with its own counter, so the two kinds time out independently.
void ZDVideoAdsImplementation::CheckInterstitial() {
  ZDUtilities* service = Service();
  interstitialLoaded = VideoAdSdk::Current().IsReady(videoPlacementString);
  if (interstitialLoaded) {
    timeOutInterstitial = 0;
    interstitialRequested = false;
    LogStep("interstitial loaded");
    if (service) service->InterstitialLoadSuccess(*this);
    return;
  }
  timeOutInterstitial += kPassSeconds;
  if (timeOutInterstitial < kTimeOutSeconds) return;
  LogStep("interstitial failed timed out");
  timeOutInterstitial = 0;
  if (service) service->InterstitialLoadFailed(*this);
}
