// The mediation adapter: the SDK calls of each BasicAdNetwork operation and the reactions
// to the SDK's events.
#include "adlib/ZDMediationImplementation.h"

#include "adlib/ZD.h"
#include "adlib/ZDGame.h"
#include "adlib/ZDUtilities.h"
#include "platform/scene/Reflect.h"
#include "platform/ui/UiFields.h"

template <>
struct FieldTraits<BannerPosition> {
  static void Remap(BannerPosition&, const ObjectRemap&) {}
  static std::string Bind(BannerPosition& field, const nlohmann::json& value, SceneBindContext&) {
    return BindNamedEnum(field, value, {"top", "bottom"});
  }
};

GRILLORY_REGISTER(ZDMediationImplementation, BasicAdNetwork) {
  type.Field("appKeyAndroid", &ZDMediationImplementation::appKeyAndroid);
  type.Field("appKeyIOS", &ZDMediationImplementation::appKeyIOS);
  type.Field("bannerPosition", &ZDMediationImplementation::bannerPosition);
}

namespace {

void LogStep(const std::string& step) { ZD::Log("Mediation: " + step); }

}  // namespace

ZDUtilities* ZDMediationImplementation::Service() { return node().GetComponent<ZDUtilities>(); }

void ZDMediationImplementation::InitializeAdNetwork() {
  appKey = appKeyAndroid;
  MediationSdk& agent = MediationSdk::Agent();
  ZDUtilities* service = Service();
  agent.SetConsent(service && service->USERCONSENT());
  agent.Init(*appKey);
  agent.ValidateIntegration();
}

void ZDMediationImplementation::RequestBanner() {
  if (ZDGame::Instance().showAds()) MediationSdk::Agent().LoadBanner(bannerPosition);
}

void ZDMediationImplementation::DestroyBanner() { MediationSdk::Agent().DestroyBanner(); }

void ZDMediationImplementation::RequestInterstitial() {
  if (interstitialRequested) return;
  LogStep("interstitial requested");
  MediationSdk::Agent().LoadInterstitial();
  interstitialRequested = true;
  interstitialLoaded = false;
}

void ZDMediationImplementation::ShowInterstitialAd() {
  LogStep("interstitial show");
  MediationSdk::Agent().ShowInterstitial();
  interstitialRequested = interstitialLoaded = false;
}

void ZDMediationImplementation::RequestVideoAd() {
  if (videoRequested) return;
  LogStep("video requested");
  videoRequested = true;
  videoLoaded = false;
}

void ZDMediationImplementation::ShowVideoAd() {
  LogStep("video show");
  MediationSdk::Agent().ShowRewardedVideo();
  videoRequested = videoLoaded = false;
}

void ZDMediationImplementation::OnApplicationPause(bool paused) { MediationSdk::Agent().OnApplicationPause(paused); }

// Subscribed each time the adapter is enabled; the SDK offers no unsubscription, so a
// handler outliving the adapter finds it gone and does nothing.
void ZDMediationImplementation::OnEnable() {
  MediationSdk& agent = MediationSdk::Agent();
  Ref<ZDMediationImplementation> self(this);
  auto on = [self](auto reaction) {
    return [self, reaction](auto... args) {
      if (ZDMediationImplementation* adapter = self.Get()) (adapter->*reaction)(args...);
    };
  };
  agent.SubscribeInterstitialReady(on(&ZDMediationImplementation::OnInterstitialReady));
  agent.SubscribeInterstitialLoadFailed(on(&ZDMediationImplementation::OnInterstitialLoadFailed));
  agent.SubscribeInterstitialShowSucceeded([] {});
  agent.SubscribeInterstitialShowFailed([self](const std::string& error) {
    if (self) self->OnShowEndedWithoutReport("interstitial show failed: " + error);
  });
  agent.SubscribeInterstitialClicked([] {});
  agent.SubscribeInterstitialOpened([] {});
  agent.SubscribeInterstitialClosed(on(&ZDMediationImplementation::OnInterstitialClosed));
  agent.SubscribeRewardedVideoOpened([] {});
  // A video closed before its reward, or one that failed to show, reports nothing.
  agent.SubscribeRewardedVideoClosed([self] {
    if (self) self->OnShowEndedWithoutReport("video closed");
  });
  agent.SubscribeRewardedVideoAvailabilityChanged(on(&ZDMediationImplementation::OnRewardedVideoAvailabilityChanged));
  agent.SubscribeRewardedVideoStarted([] {});
  agent.SubscribeRewardedVideoEnded([] {});
  agent.SubscribeRewardedVideoRewarded(on(&ZDMediationImplementation::OnRewardedVideoRewarded));
  agent.SubscribeRewardedVideoShowFailed([self](const std::string& error) {
    if (self) self->OnShowEndedWithoutReport("video show failed: " + error);
  });
}

void ZDMediationImplementation::OnInterstitialReady() {
  LogStep("interstitial loaded");
  interstitialRequested = false;
  interstitialLoaded = true;
  if (ZDUtilities* service = Service()) service->InterstitialLoadSuccess(*this);
}

void ZDMediationImplementation::OnInterstitialLoadFailed(const std::string& error) {
  LogStep("interstitial failed: " + error);
  interstitialRequested = interstitialLoaded = false;
  if (ZDUtilities* service = Service()) service->InterstitialLoadFailed(*this);
}

void ZDMediationImplementation::OnInterstitialClosed() {
  interstitialRequested = interstitialLoaded = false;
  if (ZDUtilities* service = Service()) service->InterstitialCompleted();
}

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
  if (ZDUtilities* service = Service()) service->VideoAdCompleted(*this);
}

void ZDMediationImplementation::OnShowEndedWithoutReport(const std::string& what) {
  LogStep(what);
  if (ZDUtilities* service = Service()) service->AdvertEndedWithoutReport();
}
