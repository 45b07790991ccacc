// The mediation adapter on the house-ad network: consent and key at initialisation, the
// banner strip only with adverts on, an interstitial loaded, shown over a frozen game and
// closed by its button with the audio back, a show that fails giving the audio back too, a
// rewarded video rewarded only at the end of its countdown, the availability events of a
// rewarded video that goes stale, and creatives fetched from the studio server on loopback
// (a missing one or a server that is gone fails the load).
#include "adlib/ZDMediationImplementation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "AdLibFixture.h"
#include "StudioServer.h"
#include "adlib/ZDGame.h"
#include "platform/audio/AudioListener.h"
#include "platform/backend/curl/CurlHttpClient.h"
#include "platform/backend/housead/HouseAdNetwork.h"
#include "platform/net/Http.h"
#include "platform/ui/BoxCollider.h"
#include "platform/ui/UIImage.h"

namespace {

class ZDMediationImplementationTest : public AdLibFixture {
 protected:
  void SetUp() override {
    PlayerPrefs::SetInt("USERCONSENT", 0);
    Node* root = scene.CreateNode("ZDUtilities");
    service = &AddService(*root);
    adapter = root->AddComponent<ZDMediationImplementation>();
    adapter->appKeyAndroid = "house-key";
    adapter->TEST_MODE = true;
    service->interstitialImplementsPrioritized = {{adapter}};
    service->videoAdImplementsPrioritized = {{adapter}};
    AudioListener::SetPause(false);
  }
  void TearDown() override { AudioListener::SetPause(false); }

  HouseAdNetwork network{{1.0, 5.0}};
  InstalledAdNetwork installedNetwork{network, run.noAdverts};
  ZDUtilities* service = nullptr;
  ZDMediationImplementation* adapter = nullptr;
};

TEST_F(ZDMediationImplementationTest, InitialisationPassesTheKeyAndConsentAndTheVideoLoadsByItself) {
  adapter->InitializeAdNetwork();
  EXPECT_EQ(adapter->appKey, "house-key");
  EXPECT_FALSE(network.consentGiven());
  adapter->RequestVideoAd();
  EXPECT_TRUE(adapter->IsVideoAdRequested());
  AdvanceTo(1.125);
  EXPECT_TRUE(adapter->IsVideoAdLoaded());
  EXPECT_EQ(service->videoAdQueue.size(), 1u);
}

TEST_F(ZDMediationImplementationTest, TheBannerLoadsOnlyWithAdvertsOn) {
  adapter->InitializeAdNetwork();
  ZDGame::Instance().SetShowAds(false);
  adapter->RequestBanner();
  EXPECT_FALSE(network.bannerPosition());
  ZDGame::Instance().SetShowAds(true);
  adapter->RequestBanner();
  EXPECT_EQ(network.bannerPosition(), BannerPosition::bottom);
  EXPECT_FALSE(network.bannerShown()) << "the strip waits for its creative";
  AdvanceTo(1.125);
  Node* strip = scene.FindPath("HouseAdBanner/Strip");
  ASSERT_TRUE(strip);
  EXPECT_LT(strip->position().y, -500) << "at the bottom of the screen";
  EXPECT_TRUE(scene.FindPath("HouseAdBanner/Strip/TestMark")) << "a test advert says so";
  service->DestroyBannerAd();
  EXPECT_TRUE(network.bannerPosition()) << "no banner network set: nothing destroyed";
  service->BANNERNETWORK = adapter;
  service->DestroyBannerAd();
  EXPECT_FALSE(network.bannerPosition());
  AdvanceTo(1.25);
  EXPECT_FALSE(scene.FindPath("HouseAdBanner"));
}

TEST_F(ZDMediationImplementationTest, AnInterstitialClosedByItsButtonRunsTheActionAndGivesTheAudioBack) {
  adapter->InitializeAdNetwork();
  adapter->RequestInterstitial();
  AdvanceTo(1.125);
  ASSERT_EQ(service->interstitialQueue.size(), 1u);
  int closed = 0;
  service->ShowInterstitialAd(false, [&] { ++closed; });
  AdvanceTo(2);
  EXPECT_EQ(network.shownView(), HouseAdNetwork::View::Interstitial);
  EXPECT_TRUE(AudioListener::pause());
  EXPECT_EQ(closed, 0);
  // The game behind stands still, and the shade over it takes every tap.
  EXPECT_EQ(Time::timeScale(), 0);
  const double frozenAt = Time::time();
  AdvanceTo(3);
  EXPECT_EQ(Time::time(), frozenAt);
  Node* shade = scene.FindPath("HouseAdvert/Shade");
  ASSERT_TRUE(shade && shade->GetComponent<BoxCollider>());
  EXPECT_TRUE(shade->GetComponent<BoxCollider>()->Contains({-350, -630}));
  EXPECT_TRUE(scene.FindPath("HouseAdvert/TestMark"));

  Node* close = scene.FindPath("HouseAdvert/Close");
  ASSERT_TRUE(close);
  close->GetComponent<BoxCollider>()->Click();
  EXPECT_EQ(Time::timeScale(), 1) << "the game runs on as the advert goes";
  AdvanceTo(3.25);
  EXPECT_FALSE(scene.FindPath("HouseAdvert"));
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(AudioListener::pause());
  EXPECT_TRUE(adapter->IsInterstitialRequested() || adapter->IsInterstitialLoaded()) << "the next one is on its way";
}

// Switched off and on again (the store setting, a scene that brings adapters), the adapter
// hears each event of the SDK once: one load, one report, one place in the queue.
TEST_F(ZDMediationImplementationTest, ReEnablingLeavesOneHandlerPerEvent) {
  for (int toggles : {1, 3}) {
    SCOPED_TRACE(toggles);
    for (int i = 0; i < toggles; ++i) {
      adapter->SetEnabled(false);
      adapter->SetEnabled(true);
    }
    service->interstitialQueue.clear();
    const size_t linesBefore = InfoLines().size();
    adapter->InitializeAdNetwork();
    adapter->RequestInterstitial();
    AdvanceTo(Time::unscaledTime() + 1.125);
    EXPECT_EQ(service->interstitialQueue.size(), 1u);
    const std::vector<std::string> lines = InfoLines();
    EXPECT_EQ(std::count_if(lines.begin() + linesBefore, lines.end(),
                            [](const std::string& line) {
                              return line.find("Mediation: interstitial loaded") != std::string::npos;
                            }),
              1);
    service->interstitialQueue.clear();
    adapter->interstitialLoaded = false;
  }
}

TEST_F(ZDMediationImplementationTest, AFailedShowGivesTheAudioBackAndRunsNoAction) {
  adapter->InitializeAdNetwork();
  // Queued by hand: the network itself holds no interstitial, so its show fails.
  service->interstitialQueue = {adapter};
  int closed = 0;
  service->ShowInterstitialAd(false, [&] { ++closed; });
  AdvanceTo(0.5);
  EXPECT_EQ(network.shownView(), HouseAdNetwork::View::None);
  EXPECT_EQ(closed, 0);
  EXPECT_FALSE(AudioListener::pause());
}

// A rewarded video rewards only when its countdown runs out; closed early it rewards
// nothing. Either way the audio and the game come back and the next video loads.
TEST_F(ZDMediationImplementationTest, ARewardedVideoRewardsAtTheEndOfItsCountdownOnly) {
  adapter->InitializeAdNetwork();
  adapter->RequestVideoAd();
  int rewards = 0;
  for (const bool watched : {true, false}) {
    SCOPED_TRACE(watched ? "watched" : "closed early");
    AdvanceTo(Time::unscaledTime() + 1.125);
    ASSERT_EQ(service->videoAdQueue.size(), 1u);
    service->ShowVideoAd([&] { ++rewards; }, nullptr);
    AdvanceTo(Time::unscaledTime() + 2.0);
    EXPECT_EQ(network.shownView(), HouseAdNetwork::View::RewardedVideo);
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(AudioListener::pause());
    if (!watched) scene.FindPath("HouseAdvert/Close")->GetComponent<BoxCollider>()->Click();
    AdvanceTo(Time::unscaledTime() + 3.5);
    EXPECT_EQ(network.shownView(), HouseAdNetwork::View::None);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(AudioListener::pause());
  }
}

// A loaded video that goes stale reports unavailable, then available again once reloaded:
// two successes without a show, so the ready queue holds the adapter twice.
TEST_F(ZDMediationImplementationTest, AvailabilityTrueFalseTrueQueuesTheAdapterTwice) {
  HouseAdNetwork staling{{.loadSeconds = 1.0, .expirySeconds = 2.0}};
  InstalledAdNetwork installedStaling{staling, run.noAdverts};
  adapter->SetEnabled(false);
  adapter->SetEnabled(true);  // subscribes to the network now installed
  adapter->InitializeAdNetwork();
  adapter->RequestVideoAd();
  AdvanceTo(1.125);
  EXPECT_EQ(service->videoAdQueue.size(), 1u);
  AdvanceTo(3.125);
  EXPECT_FALSE(adapter->IsVideoAdRequested());
  EXPECT_FALSE(adapter->IsVideoAdLoaded()) << "unavailable: back to idle";
  EXPECT_EQ(service->videoAdQueue.size(), 1u) << "a failure never takes a network out of the queue";
  AdvanceTo(4.125);
  ASSERT_EQ(service->videoAdQueue.size(), 2u);
  EXPECT_EQ(service->videoAdQueue[0].Get(), adapter);
  EXPECT_EQ(service->videoAdQueue[1].Get(), adapter);
  std::vector<std::string> steps;
  for (const std::string& line : InfoLines())
    for (const char* step : {"loaded", "failed"})
      if (line.find(std::string("Mediation: video ") + step) != std::string::npos) steps.push_back(step);
  EXPECT_EQ(steps, (std::vector<std::string>{"loaded", "failed", "loaded"}));
}

// Out of test mode the creatives come from the studio server.
class FetchedCreativesTest : public ZDMediationImplementationTest {
 protected:
  FetchedCreativesTest() { Http::Install(&client); }
  ~FetchedCreativesTest() override {
    Http::Install(&run.offline);
    Http::DeliverFinished();
  }
  // Frames until the real clock reaches `seconds`, with each finished transfer handed over.
  void PlayTo(double seconds) {
    while (Time::unscaledTime() < seconds) {
      Http::WaitForAll(10);
      Step(0.0625f);
    }
  }
  CurlHttpClient client;
};

TEST_F(FetchedCreativesTest, AnInterstitialIsFetchedAndAMissingOneOrAGoneServerFailsTheLoad) {
  struct Case {
    const char* name;
    bool serverUp;
    std::string served;  // the bytes of interstitial.png; empty: not there
    bool loads;
  };
  const Case cases[] = {
      {"served", true, PngBytes(30, 45), true},
      {"missing", true, "", false},
      {"not a picture", true, "<html>moved</html>", false},
      {"server gone", false, "", false},
  };
  adapter->TEST_MODE = false;
  adapter->InitializeAdNetwork();
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    std::optional<StudioServer> server(std::in_place);
    if (!test.served.empty()) server->Promo("HouseAds", "interstitial.png", test.served);
    network.SetStudioAddress(server->baseUrl());
    if (!test.serverUp) server.reset();
    log.Clear();
    adapter->RequestInterstitial();
    PlayTo(Time::unscaledTime() + 1.125);
    EXPECT_EQ(adapter->IsInterstitialLoaded(), test.loads);
    EXPECT_FALSE(adapter->IsInterstitialRequested()) << "the load has ended either way";
    if (!test.loads) {
      EXPECT_TRUE(service->interstitialQueue.empty());
      continue;
    }
    ASSERT_EQ(service->interstitialQueue.size(), 1u);
    service->interstitialImplementsPrioritized = {};  // nothing more is asked for after the show
    service->ShowInterstitialAd(false, nullptr);
    PlayTo(Time::unscaledTime() + 0.25);
    Node* creative = scene.FindPath("HouseAdvert/Creative");
    ASSERT_TRUE(creative);
    EXPECT_EQ(creative->GetComponent<UIImage>()->mainTexture->width(), 30) << "the served picture";
    EXPECT_FALSE(scene.FindPath("HouseAdvert/TestMark")) << "a served advert is no test advert";
    network.Close();
    PlayTo(Time::unscaledTime() + 0.25);
    EXPECT_EQ(network.shownView(), HouseAdNetwork::View::None);
  }
}

TEST_F(FetchedCreativesTest, AFailedCreativeIsAskedForAgainOnlyAfterABackOffThatDoubles) {
  // The studio server has no interstitial: every fetch of it fails. The library asks for one
  // every 2 seconds; the server sees the first ask, one 30 s after that failure, then one 60 s later.
  adapter->TEST_MODE = false;
  adapter->InitializeAdNetwork();
  StudioServer server;
  network.SetStudioAddress(server.baseUrl());
  const auto fetches = [&server] {
    const std::string log = server.Log();
    int count = 0;
    for (size_t at = log.find("interstitial.png"); at != std::string::npos; at = log.find("interstitial.png", at + 1))
      ++count;
    return count;
  };
  const struct {
    double after;
    int fetched;
  } checks[] = {{10, 1}, {40, 2}, {85, 2}, {100, 3}};
  const double start = Time::unscaledTime();
  for (const auto& check : checks) {
    while (Time::unscaledTime() < start + check.after) {
      adapter->RequestInterstitial();
      PlayTo(Time::unscaledTime() + 2);
    }
    EXPECT_EQ(fetches(), check.fetched) << "after " << check.after << " s";
  }
  EXPECT_FALSE(adapter->IsInterstitialLoaded());
}

TEST_F(FetchedCreativesTest, TwoLoadsOfOnePictureAtOnceShareOneFetchAndItsFailureCountsOnce) {
  // The mediation's rewarded video and the video SDK's rewarded placement want the same
  // picture as they start; the server has none. It sees one ask, then one more 30 s later.
  StudioServer server;
  network.SetStudioAddress(server.baseUrl());
  adapter->TEST_MODE = false;
  adapter->InitializeAdNetwork();
  network.Initialize("grillory", false);
  const auto fetches = [&server] {
    const std::string log = server.Log();
    int count = 0;
    for (size_t at = log.find("rewarded.png"); at != std::string::npos; at = log.find("rewarded.png", at + 1)) ++count;
    return count;
  };
  const double start = Time::unscaledTime();
  PlayTo(start + 10);
  EXPECT_EQ(fetches(), 1) << "both loads share the first fetch";
  PlayTo(start + 40);
  EXPECT_EQ(fetches(), 2) << "the shared failure starts one back-off of 30 s, not a doubled one";
}

}  // namespace
