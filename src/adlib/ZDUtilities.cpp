// The library service's creation, cross-promotion showing and hiding, and the
// rate-controlled interstitial show.
#include "adlib/ZDUtilities.h"

#include <cstdio>

#include "adlib/ZDGame.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/audio/AudioListener.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

GRILLORY_REGISTER(ZDUtilities, Behaviour) { type.Field("interstitialAdButtons", &ZDUtilities::interstitialAdButtons); }

namespace {

// General decimal form with up to seven significant digits: 50, 12.5.
std::string FormatSeconds(float seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.7g", seconds);
  return text;
}

bool IsIdleForInterstitials(BasicAdNetwork& network) {
  return !network.IsInterstitialRequested() && !network.IsInterstitialLoaded();
}

}  // namespace

void ZDUtilities::Awake() {
  scene().DontDestroyOnLoad(&node());
  // A copy brought by a later scene gives way to the service that already lives.
  if (scene().FindObjectsOfType<ZDUtilities>().size() > 1) {
    scene().Destroy(&node());
    return;
  }
  if (!instance) instance = this;
  // The key's presence means the consent question has been answered on an earlier run.
  if (PlayerPrefs::HasKey("USERCONSENT")) StartCoroutine(InitializeZDUtilitiesHeavyFunctions(true));
}

Sequence ZDUtilities::InitializeZDUtilitiesHeavyFunctions(bool wait) {
  if (wait) co_await Wait(1.0f);
  bannerCanvas = FindRequiredChild("ZDCrossPromoBannerCanvas");
  if (!bannerCanvas) co_return;
  crossPromoVideoHolder = FindRequiredChild("ZDCrossPromoVideoCanvas/CrossPromoVideoHolder");
}

Node* ZDUtilities::FindRequiredChild(const std::string& path) {
  Node* child = node().FindChild(path);
  if (!child) Log::Warning("ZDUtilities: node '" + node().Path() + "' has no child '" + path + "'; start-up stops here");
  return child;
}

void ZDUtilities::ShowCrossPromo() {
  if (fetchedGameCrossPromoAdType == CrossPromoAdType::Video) {
    if (crossPromoVideoHolder) crossPromoVideoHolder->SetActive(true);
  } else if (bannerCanvas) {
    Log::Info("setting banner canvas on");
    bannerCanvas->SetActive(true);
  }
}

void ZDUtilities::HideCrossPromo() {
  if (local_isConsistent) return;
  Ref<Node>& canvas = fetchedGameCrossPromoAdType == CrossPromoAdType::Video ? crossPromoVideoHolder : bannerCanvas;
  if (canvas) canvas->SetActive(false);
}

void ZDUtilities::ShowInterstitialAd(bool rateControlled, InterstitialAdAction onComplete) {
  Log::Info("IN SHOW INTERSTITIAL");
  // A caller that passes an action wants the advert whatever the adverts flag says.
  if (!onComplete && !ZDGame::Instance().showAds()) return;
  interstitialAdCompleteAction = std::move(onComplete);
  if (interstitialQueue.empty()) {
    RequestTopPriorityInterstitial();
    return;
  }
  if (!rateControlled) {
    ShowInterstitialWorker();
    return;
  }
  Log::Info("YES RATE CONTROLLED");
  const float minimumGap = static_cast<float>(INTERSTITIALRATE * 10);
  Log::Info("MINIMUM DIFFERENCE REQUIRED = " + FormatSeconds(minimumGap));
  const float elapsed = static_cast<float>(Time::time()) - timeInterstitialShown;
  Log::Info("DIFFERENCE = " + FormatSeconds(elapsed));
  if (elapsed < minimumGap) {
    Log::Info("ENOUGH TIME NOT PASSED");
    return;
  }
  Log::Info("SHOWING");
  ShowInterstitialWorker();
  timeInterstitialShown = static_cast<float>(Time::time());
}

void ZDUtilities::RequestTopPriorityInterstitial() {
  if (!interstitialImplementsPrioritized || interstitialImplementsPrioritized->empty()) return;
  BasicAdNetwork* top = interstitialImplementsPrioritized->front().Get();
  if (top && IsIdleForInterstitials(*top)) top->RequestInterstitial();
}

void ZDUtilities::ShowInterstitialWorker() {
  StartCoroutine(SetSoundOffWithDelay());
  Ref<BasicAdNetwork> head = interstitialQueue.front();
  interstitialQueue.erase(interstitialQueue.begin());
  if (head) head->ShowInterstitialAd();
  if (interstitialQueue.empty())
    for (const Ref<Selectable>& button : interstitialAdButtons)
      if (button) button->interactable = false;
  RequestTopPriorityInterstitial();
}

Sequence ZDUtilities::SetSoundOffWithDelay() {
  co_await Wait(0.01f);
  AudioListener::SetPause(true);
}
