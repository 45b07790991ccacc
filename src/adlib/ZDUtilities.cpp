// The library service's creation, consent, deferred initialisation, pause reaction,
// pop-ups, rating and privacy links, and the start of the ad networks with the
// rate-controlled interstitial show.
#include "adlib/ZDUtilities.h"

#include <cstdio>

#include "adlib/ZD.h"
#include "adlib/ZDGame.h"
#include "adlib/ZDMediationImplementation.h"
#include "adlib/ZDMessagePanel.h"
#include "adlib/ZDVideoAdsImplementation.h"
#include "platform/ApplicationServices.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/audio/AudioListener.h"
#include "platform/resources/Resources.h"
#include "platform/scene/ReflectJson.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/ui/UIFields.h"

// Lets the scene loader read an AndroidTarget from its name. The names stand in the order of the
// enumerators' values, GooglePlay 0 and Amazon 1, so a new store needs its entry in both places.
// Remap is empty because an enum holds no object reference to redirect.
template <>
struct FieldTraits<AndroidTarget> {
  static void Remap(AndroidTarget&, const ObjectRemap&) {}
  static std::string Bind(AndroidTarget& field, const nlohmann::json& value, SceneBindContext&) {
    return BindNamedEnum(field, value, {"GooglePlay", "Amazon"});
  }
};

template <>
struct FieldTraits<AppOrientation> {
  static void Remap(AppOrientation&, const ObjectRemap&) {}
  static std::string Bind(AppOrientation& field, const nlohmann::json& value, SceneBindContext&) {
    return BindNamedEnum(field, value, {"portrait", "landscape"});
  }
};

// Reads one row of the privacy link table. A row must be an object with exactly the two string
// members, so an additional third key is refused as firmly as a missing one.
template <>
struct FieldTraits<PrivacyPolicyLink> {
  static void Remap(PrivacyPolicyLink&, const ObjectRemap&) {}
  static std::string Bind(PrivacyPolicyLink& field, const nlohmann::json& value, SceneBindContext&) {
    if (!value.is_object() || value.size() != 2 || !value.contains("domain") || !value.contains("url") ||
        !value["domain"].is_string() || !value["url"].is_string())
      return "expected {\"domain\": publisher key, \"url\": address}";
    // Reached once all the checks have passed, so a refused row leaves the field as it was.
    field = {value["domain"].get<std::string>(), value["url"].get<std::string>()};
    return "";
  }
};

GRILLORY_REGISTER(ZDUtilities, Behaviour) {
  type.Field("androidTarget", &ZDUtilities::androidTarget);
  type.Field("gameBundle", &ZDUtilities::gameBundle);
  type.Field("domain", &ZDUtilities::domain);
  type.Field("baseUrl", &ZDUtilities::baseUrl);
  type.Field("orientation", &ZDUtilities::orientation);
  type.Field("ENABLE_EDITOR_TESTING", &ZDUtilities::ENABLE_EDITOR_TESTING);
  type.Field("RATERATE", &ZDUtilities::RATERATE, 1, ZDUtilities::kMostRateRate);
  type.Field("consentPopUpPortrait", &ZDUtilities::consentPopUpPortrait);
  type.Field("consentPopUpLandscape", &ZDUtilities::consentPopUpLandscape);
  type.Field("zdMessagePanel", &ZDUtilities::zdMessagePanel);
  type.Field("customVideoCrossPromoObjects", &ZDUtilities::customVideoCrossPromoObjects);
  type.Field("interstitialAdButtons", &ZDUtilities::interstitialAdButtons);
  type.Field("privacyPolicyLinks", &ZDUtilities::privacyPolicyLinks);
  type.Field("builtInTestDeviceIds", &ZDUtilities::builtInTestDeviceIds);
  type.Field("crossPromoMaxBytes", &ZDUtilities::crossPromoMaxBytes, 1, ZDUtilities::kMostCrossPromoBytes);
  // The consent pop-up's two buttons, one for each answer.
  type.Method("Button_ConsentAcceptClicked", [](ZDUtilities& service) { service.ConsentReceived(true); });
  type.Method("Button_ConsentDeclineClicked", [](ZDUtilities& service) { service.ConsentReceived(false); });
  type.Method("Button_PrivacyPolicyLinkClicked", &ZDUtilities::Button_PrivacyPolicyLinkClicked);
  type.Method("HideMessagePopUp", &ZDUtilities::HideMessagePopUp);
  type.Method("ItemClicked", &ZDUtilities::ItemClicked);
}

namespace {

// General decimal form with up to seven significant digits: 50, 12.5.
std::string FormatSeconds(float seconds) {
  // The longest "%.7g" text of a finite float has 13 characters, as in -1.234567e-38, so 32 bytes
  // hold it with its terminator.
  char text[32];
  std::snprintf(text, sizeof text, "%.7g", seconds);
  return text;
}

// Idle means neither a load outstanding nor an advert waiting to be shown. The request helper
// below tests this first, so a network that is busy or already loaded is not asked again.
bool IsIdleForInterstitials(BasicAdNetwork& network) {
  return !network.IsInterstitialRequested() && !network.IsInterstitialLoaded();
}

bool IsIdleForVideoAds(BasicAdNetwork& network) { return !network.IsVideoAdRequested() && !network.IsVideoAdLoaded(); }

// Scene references may be left unset; an empty one is skipped here, which spares the callers the
// test.
void SetActive(const Ref<Node>& node, bool active) {
  if (node) node->SetActive(active);
}

}  // namespace

// Settles which copy of the service lives, then chooses between the deferred start-up and the
// consent question. The pop-up for the set orientation is checked before the stored answer is
// looked up, so a scene without it stops here even when the user answered on an earlier run. Such
// a stop leaves the instance bound, but no start-up sequence is begun.
void ZDUtilities::Awake() {
  scene().DontDestroyOnLoad(&node());
  // A copy brought by a later scene gives way to the service that already lives.
  if (scene().FindObjectsOfType<ZDUtilities>().size() > 1) {
    // The whole node goes, not just this component. Returning at once keeps the copy from binding
    // the instance, asking for consent or starting a second initialisation.
    scene().Destroy(&node());
    return;
  }
  if (!instance) instance = this;
  for (const Ref<Node>& object : customVideoCrossPromoObjects) SetActive(object, false);
  if (orientation == AppOrientation::portrait && !consentPopUpPortrait) {
    Log::Error("Consent Pop Up Portrait Reference Is Null! ZDUtilities Not Initialized!");
    return;
  }
  if (orientation == AppOrientation::landscape && !consentPopUpLandscape) {
    Log::Error("Consent Pop Up Landsacape Reference Is Null! ZDUtilities Not Initialized!");
    return;
  }
  // The key's presence means the consent question has been answered on an earlier run.
  if (PlayerPrefs::HasKey(ZDGame::USERCONSENT.key)) {
    StartSequence(InitializeZDUtilitiesHeavyFunctions(true));
    return;
  }
  // The time scale stays at 0 until one of the pop-up's buttons leads to ConsentReceived, which
  // sets it back to 1.
  SetActive(orientation == AppOrientation::portrait ? consentPopUpPortrait : consentPopUpLandscape, true);
  Time::SetTimeScale(0);
}

// Hides both pop-ups, so it need not know which orientation was shown. The answer is stored before
// the start-up sequence begins, so code reached from there already finds it. No wait is asked for,
// unlike on a run where the answer was stored before.
void ZDUtilities::ConsentReceived(bool consent) {
  SetActive(consentPopUpPortrait, false);
  SetActive(consentPopUpLandscape, false);
  SetUSERCONSENT(consent);
  Time::SetTimeScale(1);
  StartSequence(InitializeZDUtilitiesHeavyFunctions(false));
}

// A false result covers both a refusal and a question not yet answered; to tell them apart, test
// for the key as Awake does.
bool ZDUtilities::USERCONSENT() const { return PlayerPrefs::GetFlag(ZDGame::USERCONSENT); }

// A refusal is written as 0 rather than by removing the key. The key then exists, so Awake does
// not ask again on the next run.
void ZDUtilities::SetUSERCONSENT(bool consent) { PlayerPrefs::SetInt(ZDGame::USERCONSENT.key, consent ? 1 : 0); }

// Runs as a sequence and gathers the nodes that the cross-promotion and pop-up code uses later.
// Each co_return after a failed FindRequiredChild ends the whole start-up, so the ad networks are
// reached only when all four required nodes exist. The share image and the pre-loader are
// optional: their absence just leaves the references empty.
Sequence ZDUtilities::InitializeZDUtilitiesHeavyFunctions(bool wait) {
  if (wait) co_await Wait(1.0f);
  if (!(bannerCanvas = FindRequiredChild("ZDCrossPromoBannerCanvas"))) co_return;
  if (!(crossPromoVideoHolder = FindRequiredChild("ZDCrossPromoVideoCanvas/CrossPromoVideoHolder"))) co_return;
  Node* videoPlayer = FindRequiredChild("ZDCrossPromoVideoCanvas/CrossPromoVideoPlayer");
  if (!videoPlayer) co_return;
  // Only the node is required; whether it carries a VideoPlayer component is not checked, so users
  // of this reference must allow for an empty one.
  crossPromoVideoPlayer = videoPlayer->GetComponent<VideoPlayer>();
  if (!(socialSharePanel = FindRequiredChild("ZDSocialShareCanvas"))) co_return;
  if (Node* image = node().FindChild("ZDSocialShareCanvas/SocialSharePanel/Image_SocialShareTexture"))
    image_socialShareTexture = image->GetComponent<UIImage>();
  socialShareTexture = Resources::LoadTexture("ZDResources/socialShareTexture");
  if (socialShareTexture && image_socialShareTexture) image_socialShareTexture->mainTexture = socialShareTexture;
  socialSharePanel->SetActive(false);
  if (Node* preLoader = node().FindChild("ZDPreLoaderCanvas")) {
    zdPreLoaderCanvas = preLoader;
    preLoader->SetActive(false);
  }
  if (!gameBundle.empty()) {
    // The fetch and the fallback timer run side by side. Both may lead to StartAdNetwork, where
    // ADNETWORKSTARTED lets the first one through and turns the later one away.
    StartSequence(SelectAdNetwork());
    StartSequence(StartAdNetworkAfterDelay());
  } else {
    ZD::LogError("gameBundle is empty: no configuration is fetched and no ad network is started");
  }
  // No interstitial has been offered yet, so the buttons start out disabled;
  // ShowInterstitialWorker disables them again whenever it empties the queue.
  for (const Ref<Selectable>& button : interstitialAdButtons)
    if (button) button->interactable = false;
}

// Returns null after logging the full path that was sought. The warning says that start-up stops,
// so a caller must end its sequence on null for the message to hold true.
Node* ZDUtilities::FindRequiredChild(const std::string& path) {
  Node* child = node().FindChild(path);
  if (!child)
    Log::Warning("ZDUtilities: node '" + node().Path() + "' has no child '" + path + "'; start-up stops here");
  return child;
}

void ZDUtilities::OnApplicationPause(bool paused) {
  StartSequence(paused ? SetSoundOffWithDelay() : SetSoundOnWithDelay());
}

Sequence ZDUtilities::SetSoundOffWithDelay() {
  co_await Wait(0.01f);
  AudioListener::SetPause(true);
}

Sequence ZDUtilities::SetSoundOnWithDelay() {
  co_await Wait(0.01f);
  AudioListener::SetPause(false);
}

void ZDUtilities::ShowPreLoader() { SetActive(zdPreLoaderCanvas, true); }

void ZDUtilities::HidePreLoader() { SetActive(zdPreLoaderCanvas, false); }

// Without a panel node the message is dropped silently. The node is activated before its texts are
// set.
void ZDUtilities::ShowMessagePopUp(const std::string& title, const std::string& message) {
  if (!zdMessagePanel) return;
  zdMessagePanel->SetActive(true);
  if (ZDMessagePanel* panel = zdMessagePanel->GetComponent<ZDMessagePanel>()) panel->ShowMessage(title, message);
}

void ZDUtilities::HideMessagePopUp() { SetActive(zdMessagePanel, false); }

// With RATERATE at 10, rate-controlled calls 1 to 9 only count; the tenth resets the counter and
// opens the page. The reset comes before the rated check, so a user who has rated also begins a
// new round of ten. A call without rate control leaves the counter alone and ignores whether the
// user has rated.
void ZDUtilities::RateGame(bool rateControlled) {
  if (rateControlled) {
    if (++RATECOUNTER != RATERATE) return;
    RATECOUNTER = 0;
    if (ZDGame::Instance().rateClicked()) return;
  }
  ShowRateGameDialogue();
}

// The market: and amzn: schemes are handled by the store apps themselves. Both addresses are built
// from gameBundle, so it must be the identifier under which the game is listed in the chosen
// store.
void ZDUtilities::ShowRateGameDialogue() {
  std::string address;
  if (androidTarget == AndroidTarget::GooglePlay) address = "market://details?id=" + gameBundle;
  else if (androidTarget == AndroidTarget::Amazon) address = "amzn://apps/android?p=" + gameBundle;
  ApplicationServices::OpenURL(address);
}

// The first row whose key equals `domain` wins and later duplicates are ignored; without a match
// nothing is opened.
void ZDUtilities::Button_PrivacyPolicyLinkClicked() {
  for (const PrivacyPolicyLink& link : privacyPolicyLinks)
    if (link.domain == domain) return ApplicationServices::OpenURL(link.url);
}

// The stored target also decides which store ShowRateGameDialogue opens. A value outside the two
// known stores is still stored, but leaves the adapters as they were.
void ZDUtilities::SetEditorSettings(AndroidTarget target) {
  androidTarget = target;
  if (target != AndroidTarget::GooglePlay && target != AndroidTarget::Amazon) return;
  for (BasicAdNetwork* adapter : std::vector<BasicAdNetwork*>{node().GetComponent<ZDMediationImplementation>(),
                                                              node().GetComponent<ZDVideoAdsImplementation>()})
    if (adapter) adapter->SetEnabled(target == AndroidTarget::GooglePlay);
}

// Fills in whatever the configuration left unset, initialises each network once, then asks for the
// first adverts. The defaults test whether a list is present, not whether it has entries: a list
// set but empty is kept, and nothing is requested from it.
void ZDUtilities::StartAdNetwork(const std::string& reason) {
  if (ADNETWORKSTARTED) return;
  BasicAdNetwork* mediation = node().GetComponent<ZDMediationImplementation>();
  BasicAdNetwork* videoAds = node().GetComponent<ZDVideoAdsImplementation>();
  if (!ADMOBTESTIDS) ADMOBTESTIDS = builtInTestDeviceIds;
  if (!BANNERNETWORK) BANNERNETWORK = mediation;
  if (!interstitialImplementsPrioritized) {
    // An adapter missing from the node still takes its place as an empty reference; the code below
    // skips it when initialising and when requesting.
    interstitialImplementsPrioritized = {Ref<BasicAdNetwork>(mediation), Ref<BasicAdNetwork>(videoAds)};
    ZD::Log("Default Interstitial Template Loaded");
  }
  if (!videoAdImplementsPrioritized) {
    videoAdImplementsPrioritized = {Ref<BasicAdNetwork>(mediation), Ref<BasicAdNetwork>(videoAds)};
    ZD::Log("Default Video Ad Template Loaded");
  }
  // Each network once, told apart by type: the banner network, then the two lists in order.
  std::vector<BasicAdNetwork*> networks;
  // Types are compared by the address of their descriptor. With the defaults, mediation arrives as
  // banner network and again in both lists, video ads in both lists; the result is mediation, then
  // video ads, each initialised once.
  auto add = [&](BasicAdNetwork* network) {
    if (!network) return;
    for (BasicAdNetwork* known : networks)
      if (&known->Type() == &network->Type()) return;
    networks.push_back(network);
  };
  add(BANNERNETWORK.Get());
  for (const Ref<BasicAdNetwork>& network : *interstitialImplementsPrioritized) add(network.Get());
  for (const Ref<BasicAdNetwork>& network : *videoAdImplementsPrioritized) add(network.Get());
  ZD::Log("Following AdNetworks Are Initializing:");
  // All networks are initialised before the first request below goes out to one of them.
  for (BasicAdNetwork* network : networks) {
    ZD::Log(network->Type().name);
    network->InitializeAdNetwork();
  }
  if (ZDGame::Instance().showAds()) {
    if (BANNERNETWORK) BANNERNETWORK->RequestBanner();
    RequestTopPriorityInterstitial();
    ZD::Log("Top Priority Int Requested in the start");
  }
  // Stands outside the adverts check: rewarded videos are requested even when banners and
  // interstitials are turned off.
  RequestTopPriorityVideoAd();
  ZD::Log("Top Priority Video Requested in the start");
  ADNETWORKSTARTED = true;
  ZD::Log(reason);
}

void ZDUtilities::DestroyBannerAd() {
  if (BANNERNETWORK) BANNERNETWORK->DestroyBanner();
}

void ZDUtilities::ShowInterstitialAd(bool rateControlled, InterstitialAdAction onComplete) {
  Log::Info("IN SHOW INTERSTITIAL");
  // A caller that passes an action wants the advert whatever the adverts flag says.
  if (!onComplete && !ZDGame::Instance().showAds()) return;
  interstitialAdCompleteAction = std::move(onComplete);
  // An empty queue means nothing can be shown now; this call merely prompts a load, and a later
  // call has to do the showing.
  if (interstitialQueue.empty()) {
    RequestTopPriorityInterstitial();
    return;
  }
  // A show without rate control does not touch timeInterstitialShown, so it neither waits for the
  // gap nor postpones the next rate-controlled show.
  if (!rateControlled) {
    ShowInterstitialWorker();
    return;
  }
  Log::Info("YES RATE CONTROLLED");
  // The rate is the server's and may be any int: ten times it is taken in floating point.
  const float minimumGap = static_cast<float>(INTERSTITIALRATE) * 10.0f;
  Log::Info("MINIMUM DIFFERENCE REQUIRED = " + FormatSeconds(minimumGap));
  // With INTERSTITIALRATE at 5 the gap is 50 seconds. After a show at 120, a call at 165 finds 45
  // elapsed and is refused, while one at 170 finds 50 and goes ahead. The stored time starts at 0,
  // so the first rate-controlled show must also wait until the clock reaches 50.
  const float elapsed = static_cast<float>(Time::time()) - timeInterstitialShown;
  Log::Info("DIFFERENCE = " + FormatSeconds(elapsed));
  if (elapsed < minimumGap) {
    Log::Info("ENOUGH TIME NOT PASSED");
    return;
  }
  Log::Info("SHOWING");
  ShowInterstitialWorker();
  // Stamped only after an actual rate-controlled show; refused calls leave the time alone, so
  // repeated attempts do not extend the wait.
  timeInterstitialShown = static_cast<float>(Time::time());
}

// Looks at the front of the list alone. An absent or empty list, an empty reference or a busy
// network makes this a no-op, so callers need no checks of their own.
void ZDUtilities::RequestTopPriorityInterstitial() {
  if (!interstitialImplementsPrioritized || interstitialImplementsPrioritized->empty()) return;
  BasicAdNetwork* top = interstitialImplementsPrioritized->front().Get();
  if (top && IsIdleForInterstitials(*top)) top->RequestInterstitial();
}

// The rewarded-video counterpart, with its own list and idle test, so the two kinds of advert can
// have different top networks.
void ZDUtilities::RequestTopPriorityVideoAd() {
  if (!videoAdImplementsPrioritized || videoAdImplementsPrioritized->empty()) return;
  BasicAdNetwork* top = videoAdImplementsPrioritized->front().Get();
  if (top && IsIdleForVideoAds(*top)) top->RequestVideoAd();
}

// Takes the next network off the queue and shows its advert. The queue must not be empty, since
// front() on an empty vector is undefined; ShowInterstitialAd checks this before calling.
void ZDUtilities::ShowInterstitialWorker() {
  PauseAudioForAdvert();
  // Copied, not referenced, because the erase below destroys the queue's own element. Removing it
  // before the show means that a report arriving during the show finds the queue already without
  // this entry.
  Ref<BasicAdNetwork> head = interstitialQueue.front();
  interstitialQueue.erase(interstitialQueue.begin());
  if (head) head->ShowInterstitialAd();
  if (interstitialQueue.empty())
    for (const Ref<Selectable>& button : interstitialAdButtons)
      if (button) button->interactable = false;
  // Asks for a replacement after the show, as the top network counts as idle only once its loaded
  // state has been cleared.
  RequestTopPriorityInterstitial();
}
