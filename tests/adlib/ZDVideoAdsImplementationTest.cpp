// The video-ad adapter on the house-ad network: consent metadata, the check loop's
// time-out on the 41st unready pass (and every 41 after, still requested), a late
// placement reported on its first ready pass, the rewarded video's countdown and reward,
// and a placement whose creative the studio server has only later.
#include "adlib/ZDVideoAdsImplementation.h"

#include <gtest/gtest.h>

#include "AdLibFixture.h"
#include "StudioServer.h"
#include "platform/audio/AudioListener.h"
#include "platform/backend/curl/CurlHttpClient.h"
#include "platform/backend/housead/HouseAdNetwork.h"
#include "platform/backend/housead/HouseAdView.h"
#include "platform/net/Http.h"
#include "platform/ui/UIText.h"

namespace {

class ZDVideoAdsImplementationTest : public AdLibFixture {
 protected:
  ZDVideoAdsImplementation& Start(double loadSeconds) {
    MakeNetwork({loadSeconds, 5.0});
    Node* root = scene.CreateNode("ZDUtilities");
    service = &AddService(*root);
    adapter = root->AddComponent<ZDVideoAdsImplementation>();
    adapter->ANDROIDID = "1234567";
    adapter->TEST_MODE = true;
    adapter->InitializeAdNetwork();
    return *adapter;
  }
  int TimedOutLines() const {
    int count = 0;
    for (const std::string& line : InfoLines())
      count += line.find("VideoAds: video failed timed out") != std::string::npos;
    return count;
  }

  // A new network in place of the one before, installed.
  void MakeNetwork(HouseAdNetwork::Settings settings) {
    installedNetwork.reset();
    network.emplace(std::move(settings));
    installedNetwork.emplace(*network, run.noAdverts);
  }

  std::optional<HouseAdNetwork> network;
  std::optional<InstalledAdNetwork> installedNetwork;
  ZDUtilities* service = nullptr;
  ZDVideoAdsImplementation* adapter = nullptr;
};

TEST_F(ZDVideoAdsImplementationTest, ConsentGoesIntoTheMetadataAsText) {
  // The value -1 stands for no answer at all: the key is deleted, since the previous round stored
  // one, and consent must then go out as "false", just like a refusal.
  for (const auto& [stored, expected] : {std::pair{1, "true"}, {0, "false"}, {-1, "false"}}) {
    SCOPED_TRACE(stored);
    if (stored >= 0) PlayerPrefs::SetInt("USERCONSENT", stored);
    else PlayerPrefs::DeleteKey("USERCONSENT");
    // A service left from the previous round would remain the live instance and the new one would
    // be discarded as a copy.
    for (ZDUtilities* old : scene.FindObjectsOfType<ZDUtilities>()) scene.DestroyImmediate(&old->node());
    Start(1.0);
    EXPECT_EQ(network->metaDataGiven().category, "gdpr");
    EXPECT_EQ(network->metaDataGiven().values.at("consent"), expected);
  }
}

TEST_F(ZDVideoAdsImplementationTest, AnUnreadyPlacementTimesOutOnThe41stPassAndStaysRequested) {
  PlayerPrefs::SetInt("USERCONSENT", 1);
  ZDVideoAdsImplementation& videoAds = Start(1e9);
  videoAds.RequestVideoAd();
  int passes = 0;
  std::vector<int> timeOutPasses;
  float last = videoAds.timeOut;
  while (timeOutPasses.size() < 2) {
    const int before = TimedOutLines();
    Step(0.0625f);
    if (videoAds.timeOut != last || TimedOutLines() != before) ++passes;
    last = videoAds.timeOut;
    if (TimedOutLines() != before) timeOutPasses.push_back(passes);
    ASSERT_TRUE(videoAds.IsVideoAdRequested());
    ASSERT_FALSE(videoAds.IsVideoAdLoaded());
    ASSERT_LT(passes, 100);
  }
  EXPECT_EQ(timeOutPasses, (std::vector<int>{41, 82}));
  EXPECT_EQ(videoAds.timeOut, 0);
}

TEST_F(ZDVideoAdsImplementationTest, ALatePlacementIsReportedOnItsFirstReadyPass) {
  PlayerPrefs::SetInt("USERCONSENT", 1);
  ZDVideoAdsImplementation& videoAds = Start(2.0);
  service->interstitialImplementsPrioritized = {{&videoAds}};
  videoAds.RequestInterstitial();
  // The load takes 2.0 seconds, so 1.9 falls just before readiness and 2.2 just after. By 1.9 the
  // waiting time has built up past 1.5, and the first ready pass sets it back to 0.
  AdvanceTo(1.9);
  EXPECT_TRUE(service->interstitialQueue.empty());
  EXPECT_GT(videoAds.timeOutInterstitial, 1.5f);
  AdvanceTo(2.2);
  ASSERT_EQ(service->interstitialQueue.size(), 1u);
  EXPECT_TRUE(videoAds.IsInterstitialLoaded());
  EXPECT_FALSE(videoAds.IsInterstitialRequested());
  EXPECT_EQ(videoAds.timeOutInterstitial, 0);
}

TEST_F(ZDVideoAdsImplementationTest, ARewardedVideoRewardsOnlyWhenWatchedToTheEnd) {
  PlayerPrefs::SetInt("USERCONSENT", 1);
  ZDVideoAdsImplementation& videoAds = Start(0.5);
  service->videoAdImplementsPrioritized = {{&videoAds}};
  int rewards = 0;
  // The service asks again after each show; the first request is the start's.
  videoAds.RequestVideoAd();
  // The watched round has to come first. It raises the rewards from 0 to 1, and the skipped round
  // must leave them at 1, so the same expectation serves both.
  for (bool skip : {false, true}) {
    SCOPED_TRACE(skip ? "skipped" : "watched");
    // One second is enough for the 0.5-second load, and it is counted from now because the clock
    // keeps running between the rounds.
    AdvanceTo(Time::unscaledTime() + 1.0);
    ASSERT_EQ(service->videoAdQueue.size(), 1u);
    service->ShowVideoAd([&] { ++rewards; }, nullptr);
    AdvanceTo(Time::unscaledTime() + 1.0);
    EXPECT_EQ(network->shownView(), HouseAdNetwork::View::RewardedVideo);
    // One second into the advert four remain, so the full countdown is five. The further 4.5
    // seconds below therefore end it with half a second to spare.
    EXPECT_EQ(network->countdownSeconds(), 4);
    Node* countdown = scene.FindPath("HouseAdvert/Countdown");
    ASSERT_TRUE(countdown);
    EXPECT_EQ(countdown->GetComponent<UIText>()->text, "Reward in 4") << "the player sees the countdown";
    EXPECT_TRUE(AudioListener::pause());
    if (skip) network->Skip();
    AdvanceTo(Time::unscaledTime() + 4.5);
    EXPECT_EQ(network->shownView(), HouseAdNetwork::View::None);
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(AudioListener::pause());
  }
}

// The network can go while its advert shows (the game shutting down, say): the view, which
// goes at the end of the frame, calls nothing of it when tapped or counted down meanwhile.
TEST_F(ZDVideoAdsImplementationTest, AnAdvertWhoseNetworkIsGoneCallsNothingOfIt) {
  PlayerPrefs::SetInt("USERCONSENT", 1);
  ZDVideoAdsImplementation& videoAds = Start(0.5);
  service->videoAdImplementsPrioritized = {{&videoAds}};
  videoAds.RequestVideoAd();
  AdvanceTo(Time::unscaledTime() + 1.0);
  service->ShowVideoAd([] {}, nullptr);
  AdvanceTo(Time::unscaledTime() + 1.0);
  Node* advert = scene.FindPath("HouseAdvert");
  ASSERT_TRUE(advert);
  HouseAdControls* controls = advert->GetComponent<HouseAdControls>();
  ASSERT_TRUE(controls);
  installedNetwork.reset();
  network.reset();
  controls->Update();
  controls->Close();
  AdvanceTo(Time::unscaledTime() + 0.5);
  EXPECT_EQ(scene.FindPath("HouseAdvert"), nullptr);
}

// Out of test mode a placement is ready once its creative has loaded from the studio server;
// one the server does not have is tried again later, and found once it is there.
TEST_F(ZDVideoAdsImplementationTest, APlacementWhoseCreativeTheServerGetsLaterIsReadyAtTheNextTry) {
  struct InstalledClient {
    explicit InstalledClient(HttpClient& after) : after(after) { Http::Install(&client); }
    ~InstalledClient() {
      Http::Install(&after);
      Http::DeliverFinished();
    }
    HttpClient& after;
    CurlHttpClient client;
  } http{run.offline};
  StudioServer server;
  PlayerPrefs::SetInt("USERCONSENT", 1);
  auto playTo = [&](double seconds) {
    while (Time::unscaledTime() < seconds) {
      Http::WaitForAll(10);
      Step(0.0625f);
    }
  };
  MakeNetwork({.loadSeconds = 0.5, .retrySeconds = 2.0, .backOffSeconds = 2.0, .studioAddress = server.baseUrl()});
  Node* root = scene.CreateNode("ZDUtilities");
  service = &AddService(*root);
  adapter = root->AddComponent<ZDVideoAdsImplementation>();
  service->interstitialImplementsPrioritized = {{adapter}};
  adapter->InitializeAdNetwork();
  adapter->RequestInterstitial();
  playTo(1.0);
  EXPECT_FALSE(network->IsReady("video")) << "the server has no interstitial picture yet";
  server.Promo("HouseAds", "interstitial.png", PngBytes(20, 30));
  playTo(2.25);
  EXPECT_FALSE(network->IsReady("video")) << "not asked again before the retry";
  playTo(3.25);
  EXPECT_TRUE(network->IsReady("video"));
  EXPECT_FALSE(network->IsReady("rewardedVideo"));
  ASSERT_EQ(service->interstitialQueue.size(), 1u);
  auto served = [&](const std::string& answer) {
    int count = 0;
    const std::string log = server.Log(), line = "GET /GSrvrsControl/ADN/HouseAds/interstitial.png " + answer;
    for (std::size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++count;
    return count;
  };
  EXPECT_EQ(served("404"), 1) << "one failed try before the retry";
  EXPECT_EQ(served("200"), 1);
}

}  // namespace
