// The mediation between the networks: the priority walk down the list on load failures,
// the ready queues that load successes fill, the rewarded-video show with its two actions,
// and the audio pause that every way out of an advert releases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdLibFixture.h"
#include "platform/audio/AudioListener.h"
#include "platform/scene/Reflect.h"

namespace {

// A network whose flags move as an adapter's do: requested from a request until the test
// reports its outcome, loaded from a success until a show.
class ScriptedNetwork : public BasicAdNetwork {
 public:
  // A request while one is pending is not counted, so the counter shows requests that really
  // started. A loaded advert does not block a new request.
  void RequestInterstitial() override {
    if (interstitialRequested) return;
    ++interstitialRequests;
    interstitialRequested = true;
  }
  void RequestVideoAd() override {
    if (videoRequested) return;
    ++videoRequests;
    videoRequested = true;
  }
  // Counts the show even when nothing was loaded, and returns the network to idle, so it must be
  // requested or loaded again before it reads as busy.
  void ShowInterstitialAd() override {
    ++interstitialShows;
    interstitialRequested = interstitialLoaded = false;
  }
  void ShowVideoAd() override {
    ++videoShows;
    videoRequested = videoLoaded = false;
  }
  bool IsInterstitialRequested() override { return interstitialRequested; }
  bool IsInterstitialLoaded() override { return interstitialLoaded; }
  bool IsVideoAdRequested() override { return videoRequested; }
  bool IsVideoAdLoaded() override { return videoLoaded; }

  // The counters run for the life of the network: Reset clears the flags below but not these.
  int interstitialRequests = 0, videoRequests = 0, interstitialShows = 0, videoShows = 0;
  bool interstitialRequested = false, interstitialLoaded = false, videoRequested = false, videoLoaded = false;
};

// Three separate types rather than three instances, because the tests tell networks apart by the
// last letter of the type name.
class NetworkA : public ScriptedNetwork {
  GRILLORY_BEHAVIOUR(NetworkA)
};
class NetworkB : public ScriptedNetwork {
  GRILLORY_BEHAVIOUR(NetworkB)
};
class NetworkC : public ScriptedNetwork {
  GRILLORY_BEHAVIOUR(NetworkC)
};

}  // namespace

GRILLORY_REGISTER(NetworkA, BasicAdNetwork) {}
GRILLORY_REGISTER(NetworkB, BasicAdNetwork) {}
GRILLORY_REGISTER(NetworkC, BasicAdNetwork) {}

namespace {

// Tests play the part of the SDK: a helper sets the network's flags and then reports the outcome
// to the service, whose queues and further requests are checked afterwards.
class ZDMediationTest : public AdLibFixture {
 protected:
  void SetUp() override {
    PlayerPrefs::SetInt("USERCONSENT", 1);
    Node* root = scene.CreateNode("ZDUtilities");
    service = &AddService(*root);
    a = root->AddComponent<NetworkA>();
    b = root->AddComponent<NetworkB>();
    c = root->AddComponent<NetworkC>();
    // The pause is static state that outlives a test, so it is released both before and after; a
    // test that fails in the middle of an advert would otherwise leave the next one paused.
    AudioListener::SetPause(false);
  }
  void TearDown() override { AudioListener::SetPause(false); }

  // The network's interstitial loaded, as its adapter reports it.
  void InterstitialLoads(ScriptedNetwork& network) {
    // The flags change before the report, so that the service sees the new state if it queries the
    // network while handling it.
    network.interstitialRequested = false;
    network.interstitialLoaded = true;
    service->InterstitialLoadSuccess(network);
  }
  // The failed network is idle by the time the service looks further down the list, and the
  // request to the next one happens inside this call.
  void InterstitialFails(ScriptedNetwork& network) {
    network.interstitialRequested = network.interstitialLoaded = false;
    service->InterstitialLoadFailed(network);
  }
  void VideoLoads(ScriptedNetwork& network) {
    network.videoRequested = false;
    network.videoLoaded = true;
    service->VideoAdLoadSuccess(network);
  }
  // Head of the queue first, one letter for each place: NetworkA followed by NetworkB gives "AB",
  // and a network queued twice gives "AA".
  std::string Names(const std::vector<Ref<BasicAdNetwork>>& queue) const {
    std::string names;
    for (const Ref<BasicAdNetwork>& network : queue) names += network->Type().name.back();
    return names;
  }
  // The letter becomes an index, 'A' giving 0 and 'C' giving 2, so All must keep alphabetical
  // order. Other letters would read outside the vector.
  ScriptedNetwork* Network(char name) const { return All()[name - 'A']; }
  std::vector<ScriptedNetwork*> All() const { return {a, b, c}; }
  // Every network idle again and both queues empty.
  void Reset() {
    // The priority lists and request counters are left as they are; a test that reuses the service
    // sets its own list again.
    for (ScriptedNetwork* network : All())
      network->interstitialRequested = network->interstitialLoaded = network->videoRequested = network->videoLoaded =
          false;
    service->interstitialQueue.clear();
    service->videoAdQueue.clear();
  }
  // A frame is 0.0625 s, a value a float holds exactly, so two frames are 0.125 s.
  void Frames(int count) {
    for (int frame = 0; frame < count; ++frame) Step(0.0625f);
  }

  ZDUtilities* service = nullptr;
  NetworkA* a = nullptr;
  NetworkB* b = nullptr;
  NetworkC* c = nullptr;
};

TEST_F(ZDMediationTest, LoadOutcomesWalkDownThePriorityListAndFillTheQueue) {
  struct Case {
    const char* name;
    std::string outcomes;  // per step: network and + (loaded) or - (failed)
    std::string queue;     // the ready queue afterwards, head first
    std::string requested;
  };
  // In "B?A-", B is marked as requested and A then fails; the walk starts below A, passes over B
  // and asks C, leaving "BC" requested. In "B+A-", B is passed over because it is already loaded,
  // so C alone is requested and the queue still holds B.
  const Case cases[] = {
      {"the top network's advert goes to the head", "B+A+", "AB", ""},
      {"a lower network's advert goes to the tail", "A+B+", "AB", ""},
      {"a failure asks the next idle network", "A-", "", "B"},
      {"a requested network is passed over", "B?A-", "", "BC"},
      {"failures walk to the end of the list and stop", "A-B-C-", "", ""},
      {"a failure never empties the queue", "B+A-", "B", "C"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    Reset();
    service->interstitialImplementsPrioritized = {{a, b, c}};
    // Takes two characters at a time, network then outcome; a lone character at the end would be
    // ignored.
    for (std::size_t step = 0; step + 1 < test.outcomes.size(); step += 2) {
      ScriptedNetwork& network = *Network(test.outcomes[step]);
      switch (test.outcomes[step + 1]) {
        case '+': InterstitialLoads(network); break;
        case '-': InterstitialFails(network); break;
        // Any other mark, '?' in the table, makes the network look requested without a word to the
        // service, so no walk starts from it.
        default: network.interstitialRequested = true;
      }
    }
    EXPECT_EQ(Names(service->interstitialQueue), test.queue);
    // Collected in list order, not in the order of the requests, so the expected strings are
    // alphabetical.
    std::string requested;
    for (ScriptedNetwork* network : All())
      if (network->interstitialRequested) requested += network->Type().name.back();
    EXPECT_EQ(requested, test.requested);
  }
}

TEST_F(ZDMediationTest, ANetworkListedTwiceStandsTwiceInTheQueueAndAnUnlistedOneIsIgnored) {
  service->videoAdImplementsPrioritized = {{a, a, b}};
  // Two successes with no show between them take two places; the queue does not remove duplicates.
  VideoLoads(*a);
  VideoLoads(*a);
  EXPECT_EQ(Names(service->videoAdQueue), "AA");

  log.Clear();
  // The unlisted network leaves the queue alone and is named in a single log line; the log was
  // cleared first so that the count covers this call only.
  VideoLoads(*c);
  EXPECT_EQ(Names(service->videoAdQueue), "AA");
  EXPECT_EQ(InfoLines().size(), 1u);
  EXPECT_NE(InfoLines()[0].find("Loaded BasicAdNetwork (NetworkC) is not found in the videoImplementsPrioritized list"),
            std::string::npos);
}

TEST_F(ZDMediationTest, AnInterstitialLoadMakesTheButtonsInteractable) {
  Node* buttonNode = scene.CreateNode("Button");
  Selectable* button = buttonNode->AddComponent<Selectable>();
  service->interstitialAdButtons = {button};
  service->interstitialImplementsPrioritized = {{a, b}};
  button->interactable = false;  // as the start-up leaves it
  // The lower network reports, so one loaded advert from anywhere in the list is enough. Showing
  // it uses up the only one ready, and the button goes off again.
  InterstitialLoads(*b);
  EXPECT_TRUE(button->interactable);
  service->ShowInterstitialAd(false, nullptr);
  EXPECT_FALSE(button->interactable);
}

TEST_F(ZDMediationTest, RewardedVideoRunsItsCompletionOnceOrItsNotAvailableAction) {
  service->videoAdImplementsPrioritized = {{a, b}};
  int completed = 0, unavailable = 0;
  auto onComplete = [&] { ++completed; };
  auto onNotAvailable = [&] { ++unavailable; };

  // With the queue empty, the not-available action runs inside the call, and the same call sends a
  // request to the top network for next time.
  service->ShowVideoAd(onComplete, onNotAvailable);
  EXPECT_EQ(unavailable, 1) << "nothing ready";
  EXPECT_EQ(a->videoRequests, 1) << "the top network is asked first";

  VideoLoads(*a);
  service->ShowVideoAd(onComplete, onNotAvailable);
  EXPECT_EQ(a->videoShows, 1);
  EXPECT_EQ(completed, 0) << "only a completion report runs it";
  // The second report finds no action left to run, so an SDK that reports twice cannot reward
  // twice.
  service->VideoAdCompleted(*a);
  service->VideoAdCompleted(*a);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(unavailable, 1);

  // A skipped video reports no completion: the action does not run.
  VideoLoads(*a);
  service->ShowVideoAd(onComplete, onNotAvailable);
  // Ends the advert without a reward: the count stays at the 1 from the earlier video.
  service->AdvertEndedWithoutReport();
  EXPECT_EQ(completed, 1);
}

TEST_F(ZDMediationTest, EditorTestingOnTheDesktopRewardsWithoutAnyNetwork) {
  service->videoAdImplementsPrioritized = {{a}};
  service->ENABLE_EDITOR_TESTING = true;
  int completed = 0;
  // The action runs inside the call, with no frame stepped and no video loaded; the zero requests
  // show that the networks are bypassed.
  service->ShowVideoAd([&] { ++completed; }, nullptr);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(a->videoRequests, 0);
}

TEST_F(ZDMediationTest, EveryWayOutOfAnAdvertGivesTheAudioBack) {
  service->interstitialImplementsPrioritized = {{a}};
  service->videoAdImplementsPrioritized = {{a}};
  struct Case {
    const char* name;
    bool video;
    // A plain function pointer, which lambdas without captures convert to; unlike std::function it
    // can be compared, and the time-out case below is recognised that way.
    void (*end)(ZDUtilities&, BasicAdNetwork&);
  };
  const Case cases[] = {
      {"interstitial closed", false, [](ZDUtilities& s, BasicAdNetwork&) { s.InterstitialCompleted(); }},
      {"interstitial show failed", false, [](ZDUtilities& s, BasicAdNetwork&) { s.AdvertEndedWithoutReport(); }},
      {"video watched", true, [](ZDUtilities& s, BasicAdNetwork& n) { s.VideoAdCompleted(n); }},
      {"video skipped", true, [](ZDUtilities& s, BasicAdNetwork&) { s.AdvertEndedWithoutReport(); }},
      {"no report at all", true, [](ZDUtilities&, BasicAdNetwork&) {}},
  };
  // The rounds share one service with no Reset between them, so an ending must also leave it able
  // to show the next advert.
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    if (test.video) {
      VideoLoads(*a);
      service->ShowVideoAd(nullptr, nullptr);
    } else {
      InterstitialLoads(*a);
      service->ShowInterstitialAd(false, nullptr);
    }
    Frames(2);
    EXPECT_TRUE(AudioListener::pause()) << "paused while the advert shows";
    test.end(*service, *a);
    // Only the case without a report needs the time-out; the others must release the audio within
    // two frames. The index 4 ties this line to the table order, so a case inserted above the last
    // one would need it changed. The two frames already played and the two that follow carry the
    // clock past the limit, not just up to it.
    if (test.end == cases[4].end) AdvanceTo(Time::unscaledTime() + ZDUtilities::kAdvertAudioTimeOutSeconds);
    Frames(2);
    EXPECT_FALSE(AudioListener::pause());
  }
}

}  // namespace
