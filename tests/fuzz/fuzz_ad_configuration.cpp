// Fuzzes the studio's ad configuration document: the text of the server's answer is applied
// to a live library service (every canvas present, both adapters), the networks start when
// it was read to its end, and the game then plays on: the promotion's downloads run and
// fail (no network), a loaded interstitial is asked for under the rate the document set,
// and the screens show and hide the promotion. Never a crash, a hang or undefined behaviour,
// and a document read to its end leaves both priority lists and at most one promoted game.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "adlib/ZDMediationImplementation.h"
#include "adlib/ZDUtilities.h"
#include "adlib/ZDVideoAdsImplementation.h"
#include "StandIns.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/ads/SilentMediationSdk.h"
#include "platform/backend/sqlite/SqlitePreferenceStore.h"
#include "platform/net/Http.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

namespace {

// A mediation agent that serves nothing, one per input: the adapters' event handlers go with it,
// as they go with the SDK when a real run ends.
class InstalledSilentAgent final : public SilentMediationSdk {
 public:
  InstalledSilentAgent() { MediationSdk::Install(this); }
  ~InstalledSilentAgent() override { MediationSdk::Install(nullptr); }
};

// Steps frames of 1/4 s, handing over finished transfers, until the clock reaches `seconds`.
void PlayUntil(Scene& scene, double seconds) {
  while (Time::time() < seconds) {
    Http::DeliverFinished();
    scene.Frame(0.25f);
  }
}

// A returning player's service with the canvases the start-up looks for, started past its
// deferred initialisation. With no bundle it fetches nothing: the fuzzer's text stands for the answer.
ZDUtilities& StartService(Scene& scene) {
  Node* root = scene.CreateNode("ZDUtilities");
  root->SetActive(false);
  scene.CreateNode("ZDCrossPromoBannerCanvas", root);
  Node* videoCanvas = scene.CreateNode("ZDCrossPromoVideoCanvas", root);
  scene.CreateNode("CrossPromoVideoHolder", videoCanvas);
  scene.CreateNode("CrossPromoVideoPlayer", videoCanvas);
  scene.CreateNode("ZDSocialShareCanvas", root);
  Node* popUp = scene.CreateNode("ConsentPopUp", root);
  root->AddComponent<ZDMediationImplementation>();
  root->AddComponent<ZDVideoAdsImplementation>();
  ZDUtilities& service = *root->AddComponent<ZDUtilities>();
  service.consentPopUpPortrait = popUp;
  service.baseUrl = "http://127.0.0.1:9/GSrvrsControl/";
  root->SetActive(true);
  PlayUntil(scene, 1.5);
  return service;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Log::SetConsoleEnabled(false);
  static SqlitePreferenceStore store(":memory:", [](const std::string&) {});
  PlayerPrefs::Install(&store);
  PlayerPrefs::SetInt("USERCONSENT", 1);
  // Each input's agent stands in front of the adverts' stand-in.
  InstallStandIns();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  InstalledSilentAgent agent;
  Scene scene;
  Scene::Install(&scene);
  ZDUtilities& service = StartService(scene);
  const bool applied = service.ApplyConfiguration(std::string(reinterpret_cast<const char*>(data), size), "fuzz");
  if (applied) {
    if (!service.interstitialImplementsPrioritized || !service.videoAdImplementsPrioritized) std::abort();
    service.StartAdNetwork("fuzz");
  }
  if (service.Games.size() > 1) std::abort();
  PlayUntil(scene, 8);
  service.ShowCrossPromo();
  if (BasicAdNetwork* mediation = service.node().GetComponent<ZDMediationImplementation>()) {
    service.InterstitialLoadSuccess(*mediation);
    service.ShowInterstitialAd(true, [] {});
  }
  service.HideCrossPromo();
  PlayUntil(scene, 10);
  Http::DeliverFinished();
  return 0;
}
