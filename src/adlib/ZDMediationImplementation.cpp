// The mediation adapter: the SDK calls of each BasicAdNetwork operation and the reactions
// to the SDK's events.
#include "adlib/ZDMediationImplementation.h"

#include "adlib/ZD.h"
#include "adlib/ZDGame.h"
#include "adlib/ZDUtilities.h"
#include "platform/scene/Reflect.h"
#include "platform/ui/UIFields.h"

// Lets the scene data give the banner position by name. The specialisation has to stand before the
// registration below, which uses it for the bannerPosition field. Remap is empty because an enum
// value refers to no scene object.
template <>
struct FieldTraits<BannerPosition> {
  static void Remap(BannerPosition&, const ObjectRemap&) {}
  static std::string Bind(BannerPosition& field, const nlohmann::json& value, SceneBindContext&) {
    return BindNamedEnum(field, value, {"top", "bottom"});
  }
};

// The strings are the keys under which the scene data sets these fields; renaming one cuts it off
// from existing scenes.
GRILLORY_REGISTER(ZDMediationImplementation, BasicAdNetwork) {
  type.Field("appKeyAndroid", &ZDMediationImplementation::appKeyAndroid);
  type.Field("appKeyIOS", &ZDMediationImplementation::appKeyIOS);
  type.Field("bannerPosition", &ZDMediationImplementation::bannerPosition);
  type.Field("TEST_MODE", &ZDMediationImplementation::TEST_MODE);
}

namespace {

void LogStep(const std::string& step) { ZD::Log("Mediation: " + step); }

}  // namespace

// Looks on the adapter's own node, so the adapter and the service must sit together. The result
// may be null, and callers check it.
ZDUtilities* ZDMediationImplementation::Service() { return node().GetComponent<ZDUtilities>(); }

void ZDMediationImplementation::InitializeAdNetwork() {
  appKey = appKeyAndroid;
  MediationSdk& agent = MediationSdk::Current();
  ZDUtilities* service = Service();
  // Consent and test mode are passed before Init, so they are in place when the SDK starts.
  // Without a service, consent counts as not given.
  agent.SetConsent(service && service->USERCONSENT());
  agent.SetTestMode(TEST_MODE);
  agent.Init(*appKey);
  agent.ValidateIntegration();
}

void ZDMediationImplementation::RequestBanner() {
  // Once adverts are turned off, a banner request does nothing.
  if (ZDGame::Instance().showAds()) MediationSdk::Current().LoadBanner(bannerPosition);
}

void ZDMediationImplementation::DestroyBanner() { MediationSdk::Current().DestroyBanner(); }

void ZDMediationImplementation::RequestInterstitial() {
  // One load at a time: a repeated request is dropped until the ready or failed event clears the
  // flag.
  if (interstitialRequested) return;
  LogStep("interstitial requested");
  MediationSdk::Current().LoadInterstitial();
  interstitialRequested = true;
  interstitialLoaded = false;
}

void ZDMediationImplementation::ShowInterstitialAd() {
  LogStep("interstitial show");
  MediationSdk::Current().ShowInterstitial();
  // Clearing both flags makes the adapter idle again, so the next request is not dropped.
  interstitialRequested = interstitialLoaded = false;
}

// Makes no SDK call: it only marks the request as outstanding. The outcome arrives through the
// availability event, which sets or clears these flags.
void ZDMediationImplementation::RequestVideoAd() {
  if (videoRequested) return;
  LogStep("video requested");
  videoRequested = true;
  videoLoaded = false;
}

void ZDMediationImplementation::ShowVideoAd() {
  LogStep("video show");
  MediationSdk::Current().ShowRewardedVideo();
  videoRequested = videoLoaded = false;
}

void ZDMediationImplementation::OnApplicationPause(bool paused) { MediationSdk::Current().OnApplicationPause(paused); }

// Subscribed once to each agent installed, however often the adapter is enabled, and
// still hearing its outstanding loads while disabled; the handlers go with the adapter.
void ZDMediationImplementation::OnEnable() {
  MediationSdk& agent = MediationSdk::Current();
  // Without this check a second enabling would add a second set of handlers, and one loaded advert
  // would be reported, and queued, twice.
  if (subscribedAgent == agent.serial()) return;
  subscribedAgent = agent.serial();
  // The handlers hold this reference instead of a bare pointer and test it at each event, since
  // the agent can outlive the adapter.
  Ref<ZDMediationImplementation> self(this);
  // Turns a member function into a handler that passes on whatever arguments the event carries.
  auto on = [self](auto reaction) {
    return [self, reaction](auto... args) {
      if (ZDMediationImplementation* adapter = self.Get()) (adapter->*reaction)(args...);
    };
  };
  // The ids belong to the agent whose serial was just stored; OnDestroy uses them only while that
  // agent is still current.
  subscriptions = {
      agent.SubscribeInterstitialReady(on(&ZDMediationImplementation::OnInterstitialReady)),
      agent.SubscribeInterstitialLoadFailed(on(&ZDMediationImplementation::OnInterstitialLoadFailed)),
      agent.SubscribeInterstitialShowFailed([self](const std::string& error) {
        if (self) self->OnShowEndedWithoutReport("interstitial show failed: " + error);
      }),
      agent.SubscribeInterstitialClosed(on(&ZDMediationImplementation::OnInterstitialClosed)),
      // A video closed before its reward, or one that failed to show, reports nothing.
      agent.SubscribeRewardedVideoClosed([self] {
        if (self) self->OnShowEndedWithoutReport("video closed");
      }),
      agent.SubscribeRewardedVideoAvailabilityChanged(
          on(&ZDMediationImplementation::OnRewardedVideoAvailabilityChanged)),
      agent.SubscribeRewardedVideoRewarded(on(&ZDMediationImplementation::OnRewardedVideoRewarded)),
      agent.SubscribeRewardedVideoShowFailed([self](const std::string& error) {
        if (self) self->OnShowEndedWithoutReport("video show failed: " + error);
      }),
  };
}

// An agent replaced since (and perhaps gone) took its handlers with it.
void ZDMediationImplementation::OnDestroy() {
  MediationSdk& agent = MediationSdk::Current();
  if (subscribedAgent != agent.serial()) return;
  for (MediationSdk::SubscriptionId id : subscriptions) agent.Unsubscribe(id);
}

void ZDMediationImplementation::OnInterstitialReady() {
  LogStep("interstitial loaded");
  interstitialRequested = false;
  interstitialLoaded = true;
  if (ZDUtilities* service = Service()) service->InterstitialLoadSuccess(*this);
}

void ZDMediationImplementation::OnInterstitialLoadFailed(const std::string& error) {
  LogStep("interstitial failed: " + error);
  // Cleared before the service is told, because it walks down the priority list and skips busy
  // networks. With a list of A, B, A and B busy, a failure of A asks the second A to load, which
  // works only if A already looks idle.
  interstitialRequested = interstitialLoaded = false;
  if (ZDUtilities* service = Service()) service->InterstitialLoadFailed(*this);
}

void ZDMediationImplementation::OnInterstitialClosed() {
  interstitialRequested = interstitialLoaded = false;
  // The service resumes the audio, requests the next interstitial and then runs the completion
  // action.
  if (ZDUtilities* service = Service()) service->InterstitialCompleted();
}

// One event carries both outcomes of a video load: true queues the adapter for showing, false
// passes the request to the next network down.
void ZDMediationImplementation::OnRewardedVideoAvailabilityChanged(bool available) {
  ZDUtilities* service = Service();
  if (available) {
    LogStep("video loaded");
    videoRequested = false;
    videoLoaded = true;
    if (service) service->VideoAdLoadSuccess(*this);
  } else {
    LogStep("video failed");
    videoRequested = videoLoaded = false;
    if (service) service->VideoAdLoadFailed(*this);
  }
}

void ZDMediationImplementation::OnRewardedVideoRewarded(const std::string& placement) {
  // The reward, not the closing, runs the player's completion action. A close event that follows
  // finds the audio already released and changes nothing.
  if (ZDUtilities* service = Service()) service->VideoAdCompleted(*this);
}

// Shared by failed shows and closed videos. It runs no completion action and only gives the audio
// back if the advert still holds it.
void ZDMediationImplementation::OnShowEndedWithoutReport(const std::string& what) {
  LogStep(what);
  if (ZDUtilities* service = Service()) service->AdvertEndedWithoutReport();
}
