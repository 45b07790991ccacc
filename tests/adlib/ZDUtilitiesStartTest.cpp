// The library service's start-up and its small services: consent on the first run over a
// frozen game, the deferred initialisation of later runs, the inert service without a
// pop-up, the audio pause in the background, the pop-ups, the rating count, the privacy
// links, the store target and the removal of all adverts.
#include <gtest/gtest.h>

#include "AdLibFixture.h"
#include "adlib/ZDGame.h"
#include "adlib/ZDMediationImplementation.h"
#include "adlib/ZDMessagePanel.h"
#include "adlib/ZDVideoAdsImplementation.h"
#include "platform/audio/AudioListener.h"

namespace {

// A network that counts the banner calls it receives.
class BannerCountingNetwork : public BasicAdNetwork {
 public:
  // Replaces the base behaviour with a count, so a test can tell one call from none or several.
  void DestroyBanner() override { ++destroyed; }
  int destroyed = 0;
};

// Most tests read the share panel as a signal: it is active when created and the initialisation
// hides it, so its state tells whether that has run.
class ZDUtilitiesStartTest : public AdLibFixture {
 protected:
  // The service node with its required children; the share panel is the last one found.
  Node& Layout() {
    // The adapters are left out; a test that needs them adds them to the returned node before the
    // service.
    Node* root = scene.CreateNode("ZDUtilities");
    scene.CreateNode("ZDCrossPromoBannerCanvas", root);
    Node* video = scene.CreateNode("ZDCrossPromoVideoCanvas", root);
    scene.CreateNode("CrossPromoVideoHolder", video);
    scene.CreateNode("CrossPromoVideoPlayer", video);
    share = scene.CreateNode("ZDSocialShareCanvas", root);
    preLoader = scene.CreateNode("ZDPreLoaderCanvas", root);
    return *root;
  }
  std::vector<std::string> OpenedAddresses() const {
    // Takes the lines since the last log.Clear(), so clear the log to look at a single call. The
    // prefix "OpenURL " has 8 characters, which is where the address starts.
    std::vector<std::string> addresses;
    for (const std::string& line : InfoLines())
      if (line.rfind("OpenURL ", 0) == 0) addresses.push_back(line.substr(8));
    return addresses;
  }

  Node* share = nullptr;
  Node* preLoader = nullptr;
};

// The pop-up stops the scaled clock, so the usual one-second wait could not be relied on
// afterwards. The answer therefore restores the time scale and initialises within the same call,
// and no Step is needed before the checks.
TEST_F(ZDUtilitiesStartTest, TheFirstRunAsksOverAFrozenGameAndTheAnswerStartsAtOnce) {
  ZDUtilities& service = AddService(Layout());
  Node& popUp = *service.consentPopUpPortrait;
  EXPECT_TRUE(popUp.activeSelf());
  EXPECT_EQ(Time::timeScale(), 0);
  // 100 steps of 0.0625 make 6.25 seconds, far more than the wait of a later run, yet without an
  // answer nothing is initialised.
  for (int frame = 0; frame < 100; ++frame) Step(0.0625f);
  EXPECT_EQ(Time::time(), 0) << "the game clock stands still behind the pop-up";
  EXPECT_TRUE(share->activeSelf()) << "no initialisation before the answer";
  EXPECT_FALSE(PlayerPrefs::HasKey("USERCONSENT"));

  service.ConsentReceived(false);

  EXPECT_FALSE(popUp.activeSelf());
  EXPECT_EQ(Time::timeScale(), 1);
  // The default of -1 keeps a stored 0, a refusal, apart from no stored answer.
  EXPECT_EQ(PlayerPrefs::GetInt("USERCONSENT", -1), 0) << "stored at once";
  EXPECT_FALSE(service.USERCONSENT());
  EXPECT_FALSE(share->activeSelf()) << "the initialisation ran without the wait";
  EXPECT_FALSE(preLoader->activeSelf());
  EXPECT_EQ(service.zdPreLoaderCanvas.Get(), preLoader);
}

TEST_F(ZDUtilitiesStartTest, TheAcceptButtonOfThePopUpStoresYes) {
  ZDUtilities& service = AddService(Layout());
  // Called by its name through the type's method table, so renaming the method breaks this lookup
  // and not just a direct call.
  service.Type().FindMethod("Button_ConsentAcceptClicked")->call(service, nullptr);
  EXPECT_EQ(PlayerPrefs::GetInt("USERCONSENT", -1), 1);
  EXPECT_TRUE(service.USERCONSENT());
}

// A stored 0 is an answer too: having refused, the player is not asked again. The two times lie a
// sixteenth of a second on either side of the one-second mark.
TEST_F(ZDUtilitiesStartTest, ALaterRunDoesNotAskAndInitialisesOneSecondAfterCreation) {
  PlayerPrefs::SetInt("USERCONSENT", 0);
  ZDUtilities& service = AddService(Layout());
  EXPECT_FALSE(service.consentPopUpPortrait->activeSelf());
  EXPECT_EQ(Time::timeScale(), 1);
  AdvanceTo(0.9375);
  EXPECT_TRUE(share->activeSelf());
  AdvanceTo(1.0625);
  EXPECT_FALSE(share->activeSelf());
}

// Each case supplies the pop-up of the other orientation, which shows that the service does not
// fall back to it.
TEST_F(ZDUtilitiesStartTest, WithoutAPopUpForItsOrientationTheServiceStaysInert) {
  struct Case {
    AppOrientation orientation;
    bool portraitSet, landscapeSet;
    const char* error;  // empty: the pop-up of the orientation is there
  };
  const Case cases[] = {
      {AppOrientation::portrait, false, true,
       "Consent Pop Up Portrait Reference Is Null! ZDUtilities Not Initialized!"},
      {AppOrientation::landscape, true, false,
       "Consent Pop Up Landsacape Reference Is Null! ZDUtilities Not Initialized!"},
  };
  for (const Case& c : cases) {
    scene.UnloadAllButPersistent();
    // Services survive the unloading of the scenes, so the one of the previous case is destroyed
    // before the next is created.
    for (ZDUtilities* old : scene.FindObjectsOfType<ZDUtilities>()) scene.DestroyImmediate(&old->node());
    log.Clear();
    // The portrait pop-up is there unless it is taken away, while the landscape one has to be
    // created, hence the two different assignments.
    ZDUtilities& service = AddService(Layout(), [&](ZDUtilities& s) {
      s.orientation = c.orientation;
      s.consentPopUpLandscape = c.landscapeSet ? scene.CreateNode("Landscape") : nullptr;
      if (!c.portraitSet) s.consentPopUpPortrait = nullptr;
    });
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.error)) << c.error;
    EXPECT_EQ(Time::timeScale(), 1) << "nothing is frozen";
    // Counted from the current time because the clock runs on between cases; 3 seconds is well
    // past the usual wait.
    AdvanceTo(Time::unscaledTime() + 3);
    EXPECT_TRUE(share->activeSelf()) << "never initialised";
    EXPECT_FALSE(service.ADNETWORKSTARTED);
  }
}

TEST_F(ZDUtilitiesStartTest, TheBackgroundPausesAllAudioAMomentLaterAndTheReturnResumesIt) {
  PlayerPrefs::SetInt("USERCONSENT", 1);
  AddService(Layout());
  // The pause flag belongs to the listener class and not to this test's scene, so it is given a
  // known value first.
  AudioListener::SetPause(false);
  scene.SendApplicationPause(true);
  // The change waits for the next step in both directions, so a check straight after the pause
  // still sees the audio running.
  EXPECT_FALSE(AudioListener::pause());
  Step(0.0625f);
  EXPECT_TRUE(AudioListener::pause());
  scene.SendApplicationPause(false);
  Step(0.0625f);
  EXPECT_FALSE(AudioListener::pause());
}

TEST_F(ZDUtilitiesStartTest, TheMessagePopUpShowsItsTextsAndItsOkButtonHidesIt) {
  Node& root = Layout();
  Node* panel = scene.CreateNode("ZDMessagePanel", &root);
  // Hidden before the component is added, so its two text fields are filled before the panel is
  // first shown.
  panel->SetActive(false);
  auto& message = *panel->AddComponent<ZDMessagePanel>();
  message.text_title = scene.CreateNode("Title", panel)->AddComponent<UIText>();
  message.text_message = scene.CreateNode("Message", panel)->AddComponent<UIText>();
  ZDUtilities& service = AddService(root, [&](ZDUtilities& s) { s.zdMessagePanel = panel; });

  service.ShowMessagePopUp("Thank you", "Your coins are in.");
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(message.text_title->text, "Thank you");
  EXPECT_EQ(message.text_message->text, "Your coins are in.");
  message.Button_OkayClicked();
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(ZDUtilitiesStartTest, ThePreLoaderShowsAndHidesOnceFound) {
  PlayerPrefs::SetInt("USERCONSENT", 1);
  ZDUtilities& service = AddService(Layout());
  // Has no effect yet, because the service learns of the canvas during its initialisation. The
  // canvas is still active from its creation, and the initialisation then hides it.
  service.ShowPreLoader();
  EXPECT_TRUE(preLoader->activeSelf()) << "before the initialisation it is not known yet";
  AdvanceTo(1.0625);
  EXPECT_FALSE(preLoader->activeSelf());
  service.ShowPreLoader();
  EXPECT_TRUE(preLoader->activeSelf());
  service.HidePreLoader();
  EXPECT_FALSE(preLoader->activeSelf());
}

TEST_F(ZDUtilitiesStartTest, RateControlledCallsOpenTheStoreEveryTenthTimeUnlessRated) {
  PlayerPrefs::SetInt("USERCONSENT", 1);
  ZDUtilities& service = AddService(Layout(), [](ZDUtilities& s) { s.gameBundle = "com.wexlygames.grillory"; });
  const std::string page = "market://details?id=com.wexlygames.grillory";
  // Nine calls stay below the limit; the tenth opens the page and sets the counter back to 0.
  for (int call = 1; call <= 9; ++call) service.RateGame(true);
  EXPECT_TRUE(OpenedAddresses().empty());
  service.RateGame(true);
  EXPECT_EQ(OpenedAddresses(), std::vector<std::string>{page});
  EXPECT_EQ(service.RATECOUNTER, 0);

  ZDGame::Instance().SetRateClicked(true);
  // OpenedAddresses would otherwise still report the page opened above.
  log.Clear();
  for (int call = 1; call <= 10; ++call) service.RateGame(true);
  EXPECT_TRUE(OpenedAddresses().empty()) << "rated: the tenth call opens nothing";
  EXPECT_EQ(service.RATECOUNTER, 0) << "the counter restarts either way";
  // Neither the rated flag nor the counter applies to this call, so it opens the page even though
  // the player has rated and leaves the counter at 0.
  service.RateGame(false);
  EXPECT_EQ(OpenedAddresses(), std::vector<std::string>{page}) << "a call without rate control opens at once";
  EXPECT_EQ(service.RATECOUNTER, 0);

  // The target is read at the call, so the change takes effect without a new service, and the
  // address uses the scheme of the other store.
  service.androidTarget = AndroidTarget::Amazon;
  log.Clear();
  service.RateGame(false);
  EXPECT_EQ(OpenedAddresses(), std::vector<std::string>{"amzn://apps/android?p=com.wexlygames.grillory"});
}

TEST_F(ZDUtilitiesStartTest, ThePrivacyLinkOpensThePageOfTheMatchingPublisherOnly) {
  PlayerPrefs::SetInt("USERCONSENT", 1);
  ZDUtilities& service = AddService(Layout(), [](ZDUtilities& s) {
    s.privacyPolicyLinks = {{"wexlygames", "https://www.wexlygames.com/privacy-policy"},
                            {"other", "https://other.example/p"}};
  });
  // The publisher must match exactly: "Other" does not find "other", and an empty domain opens
  // nothing.
  for (const auto& [domain, opened] : std::vector<std::pair<std::string, std::vector<std::string>>>{
           {"other", {"https://other.example/p"}}, {"Other", {}}, {"", {}}}) {
    log.Clear();
    service.domain = domain;
    service.Button_PrivacyPolicyLinkClicked();
    EXPECT_EQ(OpenedAddresses(), opened) << domain;
  }
}

TEST_F(ZDUtilitiesStartTest, TheStoreTargetEnablesOrDisablesBothAdapters) {
  Node& root = Layout();
  auto* mediation = root.AddComponent<ZDMediationImplementation>();
  auto* videoAds = root.AddComponent<ZDVideoAdsImplementation>();
  PlayerPrefs::SetInt("USERCONSENT", 1);
  ZDUtilities& service = AddService(root);
  // Both adapters follow the target together, and going back to Google Play enables them again, so
  // the switch can be repeated.
  service.SetEditorSettings(AndroidTarget::Amazon);
  EXPECT_EQ(service.androidTarget, AndroidTarget::Amazon);
  EXPECT_FALSE(mediation->enabled());
  EXPECT_FALSE(videoAds->enabled());
  service.SetEditorSettings(AndroidTarget::GooglePlay);
  EXPECT_TRUE(mediation->enabled());
  EXPECT_TRUE(videoAds->enabled());
}

// ZDGame is called, not the service, so this covers the path from the game's flag to the service's
// banner network. The flag is checked in memory and in PlayerPrefs, where it has to be for the
// next run.
TEST_F(ZDUtilitiesStartTest, RemovingAllAdsTurnsTheFlagOffAndTheBannerAway) {
  PlayerPrefs::SetInt("USERCONSENT", 1);
  Node& root = Layout();
  auto* banner = root.AddComponent<BannerCountingNetwork>();
  ZDUtilities& service = AddService(root);
  service.BANNERNETWORK = banner;
  ZDGame::Instance().AllAdsRemoved();
  EXPECT_FALSE(ZDGame::Instance().showAds());
  EXPECT_EQ(PlayerPrefs::GetInt("showAds", -1), 0);
  EXPECT_EQ(banner->destroyed, 1);
}

}  // namespace
