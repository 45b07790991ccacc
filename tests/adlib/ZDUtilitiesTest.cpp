// The library service as the game's screens reach it: one live instance across scene
// loads, the analytics hooks, showing and hiding the cross-promotion canvases, and the
// rate-controlled interstitial.
#include "adlib/ZDUtilities.h"

#include <climits>

#include "AdLibFixture.h"
#include "platform/PlayerPrefs.h"
#include "platform/audio/AudioListener.h"

namespace {

// An ad network that counts what the service asks of it and keeps the interstitial flags
// as a real adapter does: requested until an outcome, cleared by a show.
class CountingAdNetwork : public BasicAdNetwork {
 public:
  void RequestInterstitial() override {
    ++requests;
    requested = true;
  }
  void ShowInterstitialAd() override {
    ++shows;
    requested = loaded = false;
  }
  bool IsInterstitialRequested() override { return requested; }
  bool IsInterstitialLoaded() override { return loaded; }

  int requests = 0;
  int shows = 0;
  bool requested = false;
  bool loaded = false;
};

class ZDUtilitiesTest : public AdLibFixture {
 protected:
  // The service node; with consent answered on an earlier run, the service finds its
  // canvases one second after creation.
  ZDUtilities& CreateService(Node* withLayoutOf = nullptr) {
    PlayerPrefs::SetInt("USERCONSENT", 1);
    return AddService(withLayoutOf ? *withLayoutOf : *scene.CreateNode("ZDUtilities"));
  }
};

TEST_F(ZDUtilitiesTest, FirstServiceIsTheInstanceAndSurvivesSceneLoads) {
  ZDUtilities& service = CreateService();
  EXPECT_EQ(ZDUtilities::Instance(), &service);

  scene.UnloadAllButPersistent();
  Ref<Node> copy = scene.CreateNode("ZDUtilities");
  copy->AddComponent<ZDUtilities>();
  Step(0.0625f);

  EXPECT_FALSE(copy);
  EXPECT_EQ(ZDUtilities::Instance(), &service);
  EXPECT_TRUE(service.node().IsAlive());
}

TEST_F(ZDUtilitiesTest, AnalyticsHooksDoNothing) {
  ZDUtilities& service = CreateService();
  AdvanceTo(2);
  const auto storedBefore = store.List();
  log.Clear();

  service.LogScreen("TimerMode_Grillory");
  service.LogScreen("");
  service.LogEvent("Failed");
  service.LogEvent("Current Month", "January", "3");
  service.LogEvent("", "", "");

  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(store.List(), storedBefore);
}

// The service node laid out with its canvases: the banner canvas with its placements and
// the video canvas with its holder and player.
class CrossPromoTest : public ZDUtilitiesTest {
 protected:
  void SetUp() override {
    Node* root = scene.CreateNode("ZDUtilities");
    banner = scene.CreateNode("ZDCrossPromoBannerCanvas", root);
    for (const char* placement : {"BannerTopLeft", "BannerTop", "BannerBottom"}) scene.CreateNode(placement, banner);
    Node* videoCanvas = scene.CreateNode("ZDCrossPromoVideoCanvas", root);
    holder = scene.CreateNode("CrossPromoVideoHolder", videoCanvas);
    scene.CreateNode("Text_Label_Name", holder);
    scene.CreateNode("CrossPromoVideoPlayer", videoCanvas);
  }

  int BannerOnLines() const {
    int count = 0;
    for (const std::string& line : InfoLines()) count += line == "setting banner canvas on";
    return count;
  }

  Node* banner = nullptr;
  Node* holder = nullptr;
};

TEST_F(CrossPromoTest, ShowAndHideFollowTheTypeAndConsistency) {
  struct Visible {
    bool banner, holder;
  };
  struct Case {
    const char* name;
    CrossPromoAdType type;
    bool consistent;
    Visible before, afterHide, afterShow, afterSecondHide;
    int bannerOnLines;
  };
  const Case cases[] = {
      {"banner before any configuration",
       CrossPromoAdType::BannerTopLeft,
       false,
       {true, true},
       {false, true},
       {true, true},
       {false, true},
       1},
      {"configured banner",
       CrossPromoAdType::BannerBottom,
       false,
       {false, false},
       {false, false},
       {true, false},
       {false, false},
       1},
      {"consistent banner stays up",
       CrossPromoAdType::BannerTop,
       true,
       {false, false},
       {false, false},
       {true, false},
       {true, false},
       1},
      {"video leaves the banner alone",
       CrossPromoAdType::Video,
       false,
       {true, true},
       {true, false},
       {true, true},
       {true, false},
       0},
      {"consistent video stays up",
       CrossPromoAdType::Video,
       true,
       {false, false},
       {false, false},
       {false, true},
       {false, true},
       0},
  };
  ZDUtilities& service = CreateService(banner->parent());
  AdvanceTo(1.0625);
  auto expectVisible = [&](Visible expected, const char* step) {
    EXPECT_EQ(banner->activeSelf(), expected.banner) << step;
    EXPECT_EQ(holder->activeSelf(), expected.holder) << step;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    service.fetchedGameCrossPromoAdType = c.type;
    service.local_isConsistent = c.consistent;
    banner->SetActive(c.before.banner);
    holder->SetActive(c.before.holder);
    log.Clear();

    service.HideCrossPromo();
    expectVisible(c.afterHide, "after the first hide");
    service.ShowCrossPromo();
    expectVisible(c.afterShow, "after the show");
    service.HideCrossPromo();
    expectVisible(c.afterSecondHide, "after the second hide");
    EXPECT_EQ(BannerOnLines(), c.bannerOnLines);
  }
}

TEST_F(CrossPromoTest, NothingChangesBeforeTheCanvasesAreFound) {
  ZDUtilities& service = CreateService(banner->parent());
  banner->SetActive(false);
  AdvanceTo(0.9375);

  service.ShowCrossPromo();
  EXPECT_FALSE(banner->activeSelf());
  EXPECT_EQ(BannerOnLines(), 0);

  AdvanceTo(1.0625);
  service.ShowCrossPromo();
  EXPECT_TRUE(banner->activeSelf());
}

TEST_F(CrossPromoTest, WithoutAnsweredConsentTheCanvasesAreNotLookedUp) {
  banner->SetActive(false);
  ZDUtilities& service = AddService(*banner->parent());
  // The consent pop-up freezes the clock: frames pass, game time does not.
  for (int frame = 0; frame < 200; ++frame) Step(0.0625f);

  service.ShowCrossPromo();
  EXPECT_FALSE(banner->activeSelf());
  EXPECT_EQ(BannerOnLines(), 0);
}

TEST_F(ZDUtilitiesTest, WithoutCanvasChildrenShowAndHideChangeNothing) {
  // Canvases of the right names elsewhere in the scene are not the service's own.
  Node* strayBanner = scene.CreateNode("ZDCrossPromoBannerCanvas");
  Node* strayHolder = scene.CreateNode("CrossPromoVideoHolder");
  ZDUtilities& service = CreateService();
  AdvanceTo(1.0625);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "has no child 'ZDCrossPromoBannerCanvas'"));
  log.Clear();

  for (CrossPromoAdType type : {CrossPromoAdType::BannerTopLeft, CrossPromoAdType::Video}) {
    service.fetchedGameCrossPromoAdType = type;
    strayBanner->SetActive(false);
    strayHolder->SetActive(false);
    service.ShowCrossPromo();
    EXPECT_FALSE(strayBanner->activeSelf());
    EXPECT_FALSE(strayHolder->activeSelf());
    strayBanner->SetActive(true);
    strayHolder->SetActive(true);
    service.HideCrossPromo();
    EXPECT_TRUE(strayBanner->activeSelf());
    EXPECT_TRUE(strayHolder->activeSelf());
  }
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(CrossPromoTest, AMissingVideoCanvasStillLeavesTheBannerFound) {
  scene.DestroyImmediate(holder->parent());
  ZDUtilities& service = CreateService(banner->parent());
  banner->SetActive(false);
  AdvanceTo(1.0625);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "'ZDCrossPromoVideoCanvas/CrossPromoVideoHolder'"));

  service.ShowCrossPromo();
  EXPECT_TRUE(banner->activeSelf());
}

// A service whose interstitial network A has been started (priority list [A]).
class InterstitialTest : public ZDUtilitiesTest {
 protected:
  void SetUp() override {
    service = &CreateService();
    network = service->node().AddComponent<CountingAdNetwork>();
    service->interstitialImplementsPrioritized = std::vector<Ref<BasicAdNetwork>>{network};
    AudioListener::SetPause(false);
  }
  void TearDown() override { AudioListener::SetPause(false); }

  // What a load report of A leaves behind.
  void MakeReady() {
    network->requested = false;
    network->loaded = true;
    service->interstitialQueue = {network};
  }

  ZDUtilities* service = nullptr;
  CountingAdNetwork* network = nullptr;
};

TEST_F(InterstitialTest, RateControlKeepsTheMinimumGapAcrossCalls) {
  using Lines = std::vector<std::string>;
  auto refused = [](const char* difference) {
    return Lines{"IN SHOW INTERSTITIAL", "YES RATE CONTROLLED", "MINIMUM DIFFERENCE REQUIRED = 50", difference,
                 "ENOUGH TIME NOT PASSED"};
  };
  auto shown = [](const char* difference) {
    return Lines{"IN SHOW INTERSTITIAL", "YES RATE CONTROLLED", "MINIMUM DIFFERENCE REQUIRED = 50", difference,
                 "SHOWING"};
  };
  struct Step {
    double time;
    bool rateControlled;
    bool shows;
    Lines lines;
  };
  const Step steps[] = {
      {0, true, false, refused("DIFFERENCE = 0")},  // right after start-up
      {30, true, false, refused("DIFFERENCE = 30")},
      {50, true, true, shown("DIFFERENCE = 50")},   // the gap counts from the start of the run
      {60, false, true, {"IN SHOW INTERSTITIAL"}},  // without rate control: the clock stays at 50
      {99.5, true, false, refused("DIFFERENCE = 49.5")},
      {100, true, true, shown("DIFFERENCE = 50")},
      {112.5, true, false, refused("DIFFERENCE = 12.5")},
  };
  int expectedShows = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE("at " + std::to_string(step.time) + (step.rateControlled ? " rate-controlled" : " free"));
    AdvanceTo(step.time);
    MakeReady();
    const int requestsBefore = network->requests;
    log.Clear();

    service->ShowInterstitialAd(step.rateControlled, nullptr);

    expectedShows += step.shows;
    EXPECT_EQ(network->shows, expectedShows);
    EXPECT_EQ(InfoLines(), step.lines);
    // A show takes the advert from the queue and asks the (now idle) top network for the next.
    EXPECT_EQ(service->interstitialQueue.empty(), step.shows);
    EXPECT_EQ(network->requests, requestsBefore + (step.shows ? 1 : 0));
  }
}

TEST_F(InterstitialTest, AShowPausesTheAudioAndTheLastAdvertDisablesTheButtons) {
  Selectable* button = scene.CreateNode("WatchButton")->AddComponent<Selectable>();
  service->interstitialAdButtons = {button};
  CountingAdNetwork* second = service->node().AddComponent<CountingAdNetwork>();
  MakeReady();
  service->interstitialQueue.push_back(second);

  service->ShowInterstitialAd(false, nullptr);
  EXPECT_EQ(network->shows, 1);
  EXPECT_TRUE(button->interactable);
  EXPECT_FALSE(AudioListener::pause());
  Step(0.0625f);
  EXPECT_TRUE(AudioListener::pause());

  service->ShowInterstitialAd(false, nullptr);
  EXPECT_EQ(second->shows, 1);
  EXPECT_FALSE(button->interactable);
}

TEST_F(InterstitialTest, TheGapIsTenTimesTheRate) {
  service->INTERSTITIALRATE = 2;
  AdvanceTo(19.9375);
  MakeReady();
  service->ShowInterstitialAd(true, nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "MINIMUM DIFFERENCE REQUIRED = 20"));
  EXPECT_EQ(network->shows, 0);

  AdvanceTo(20);
  service->ShowInterstitialAd(true, nullptr);
  EXPECT_EQ(network->shows, 1);
}

// The rate comes from the studio's server and may be any 32-bit number: ten times it is
// worked out without overflow, so the largest keeps its gap and the smallest never holds one back.
TEST_F(InterstitialTest, TheExtremeRatesKeepTheirMeaning) {
  struct Case {
    int rate;
    const char* gapLine;
    bool shows;
  };
  const Case cases[] = {
      {INT_MAX, "MINIMUM DIFFERENCE REQUIRED = 2.147484e+10", false},
      {INT_MIN, "MINIMUM DIFFERENCE REQUIRED = -2.147484e+10", true},
  };
  AdvanceTo(60);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate);
    service->INTERSTITIALRATE = c.rate;
    network->shows = 0;
    MakeReady();
    log.Clear();
    service->ShowInterstitialAd(true, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Info, c.gapLine));
    EXPECT_EQ(network->shows, c.shows ? 1 : 0);
  }
}

TEST_F(InterstitialTest, AnEmptyQueueOnlyAsksTheIdleTopNetwork) {
  bool ran = false;
  AdvanceTo(60);
  service->ShowInterstitialAd(true, [&] { ran = true; });
  EXPECT_EQ(network->requests, 1);
  EXPECT_TRUE(service->interstitialAdCompleteAction);

  // A request is outstanding: the top network is not asked again.
  service->ShowInterstitialAd(false, nullptr);
  EXPECT_EQ(network->requests, 1);
  EXPECT_EQ(network->shows, 0);
  EXPECT_FALSE(ran);
  // The later call without an action dropped the earlier one.
  EXPECT_FALSE(service->interstitialAdCompleteAction);
  EXPECT_EQ(InfoLines(), (std::vector<std::string>{"IN SHOW INTERSTITIAL", "IN SHOW INTERSTITIAL"}));
}

TEST_F(InterstitialTest, AdvertsOffStopOnlyCallsWithoutAnAction) {
  PlayerPrefs::SetInt("showAds", 0);
  MakeReady();
  service->ShowInterstitialAd(false, nullptr);
  EXPECT_EQ(network->shows, 0);
  EXPECT_EQ(network->requests, 0);
  EXPECT_EQ(InfoLines(), std::vector<std::string>{"IN SHOW INTERSTITIAL"});

  bool ran = false;
  service->ShowInterstitialAd(false, [&] { ran = true; });
  EXPECT_EQ(network->shows, 1);
  // The action waits for the advert to close.
  EXPECT_FALSE(ran);
}

TEST_F(ZDUtilitiesTest, WithNoNetworkStartedNothingIsRequested) {
  ZDUtilities& service = CreateService();
  CountingAdNetwork* network = service.node().AddComponent<CountingAdNetwork>();
  AdvanceTo(60);
  bool ran = false;

  service.ShowInterstitialAd(true, nullptr);
  service.ShowInterstitialAd(false, [&] { ran = true; });

  EXPECT_EQ(network->requests, 0);
  EXPECT_EQ(network->shows, 0);
  EXPECT_FALSE(ran);
  EXPECT_EQ(InfoLines(), (std::vector<std::string>{"IN SHOW INTERSTITIAL", "IN SHOW INTERSTITIAL"}));
}

}  // namespace
