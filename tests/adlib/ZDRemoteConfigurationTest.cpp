// The studio's configuration fetched from the real studio server on loopback: a table of
// documents with the log lines and the state each leaves, the late answer after the
// 6-second fallback, the form the server receives, and the empty bundle that fetches nothing.
#include <gtest/gtest.h>

#include <optional>

#include "AdLibFixture.h"
#include "StudioServer.h"
#include "adlib/ZDMediationImplementation.h"
#include "adlib/ZDVideoAdsImplementation.h"
#include "platform/backend/curl/CurlHttpClient.h"

namespace {

using Names = std::vector<std::string>;

// The lines StartAdNetwork writes: the defaults it installs, the networks it initialises
// (each once, banner network first), the reason.
Names StartLines(const std::string& reason, bool defaultInterstitials, bool defaultVideos,
                 const Names& networks = {"ZDMediationImplementation", "ZDVideoAdsImplementation"}) {
  // Whole lists are compared, so the order counts. With both flags false and the two usual
  // networks the result has six lines: the heading, two names, two requests and the reason. A flag
  // is true where the start itself has to install that default list. A document whose processing
  // got past the list rows logs its defaults earlier, and the table then puts those lines in front
  // with Join.
  Names lines;
  if (defaultInterstitials) lines.push_back("Default Interstitial Template Loaded");
  if (defaultVideos) lines.push_back("Default Video Ad Template Loaded");
  lines.push_back("Following AdNetworks Are Initializing:");
  lines.insert(lines.end(), networks.begin(), networks.end());
  lines.push_back("Top Priority Int Requested in the start");
  lines.push_back("Top Priority Video Requested in the start");
  lines.push_back(reason);
  return lines;
}

// The first list is taken by value, so extending it leaves the caller's list alone; both keep
// their order.
Names Join(Names first, const Names& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// One of these two reasons ends every StartLines list, and it is what tells a start caused by the
// answer from one caused by the 6-second fallback.
const std::string kFetched = "ADNETWORK INITIALIZED FROM SUCCESSFUL FETCH";
const std::string kExpired = "ADNETWORK INITIALIZED FROM TIME EXPIRATION";

// The promotion rows 9 to 15 with one of them left out ("" leaves none out).
std::string PromoRows(const std::string& placement, const std::string& consistent, const std::string& without = "") {
  // The values return in the assertions on Games[0], so change both together. isConsistent stands
  // before promoVideoName: the case that leaves out the video name expects the flag to be applied
  // although no promotion is set up.
  const std::pair<std::string, std::string> rows[] = {{"crossPromoAdType", placement},
                                                      {"crossPromoGameName", "Pancake Party"},
                                                      {"crossPromoGameBundle", "com.wexly.pp"},
                                                      {"crossPromoGameIOSID", "1234567"},
                                                      {"isConsistent", consistent},
                                                      {"crossPromoBannerImageName", "pp_banner.png"},
                                                      {"promoVideoName", "pp_video.mp4"}};
  std::string text;
  for (const auto& [name, value] : rows)
    if (name != without) text += "<" + name + ">" + value + "</" + name + ">";
  return text;
}

// The text in front of the rows is 32 characters long, 21 for the declaration and 11 for the root
// tag. The truncated case cuts at 60 and so depends on that length.
std::string Document(const std::string& rows) { return "<?xml version=\"1.0\"?><AdNetwork>" + rows + "</AdNetwork>"; }

// Connects the service to a StudioServer through a real HTTP client, while the game clock moves
// only when a test advances it. A test registers an answer with the server, starts a service for
// that bundle, advances past the first second, and then lets AnswerArrives deliver the result
// before looking at the log and the state.
class ZDRemoteConfigurationTest : public AdLibFixture {
 protected:
  // The members are already constructed when this body runs, so the address of the client is valid
  // here.
  ZDRemoteConfigurationTest() { Http::Install(&client); }
  // The offline client goes back in while `client` still exists, so Http is not left pointing at a
  // destroyed object. Finished answers are delivered here too, because the members and the base
  // fixture go away only after this body has ended.
  ~ZDRemoteConfigurationTest() override {
    Http::Install(&run.offline);
    Http::DeliverFinished();
  }

  // A returning player's service with every required child, asking for `bundle`.
  ZDUtilities& StartService(const std::string& bundle, AndroidTarget target = AndroidTarget::GooglePlay) {
    // A stored answer makes this a later run. Without it the service would ask for consent and
    // freeze the game clock, and the initialisation that leads to the fetch would wait for the
    // answer.
    PlayerPrefs::SetInt("USERCONSENT", 1);
    Node* root = scene.CreateNode("ZDUtilities");
    for (const char* child : {"ZDCrossPromoBannerCanvas", "ZDCrossPromoVideoCanvas/CrossPromoVideoHolder",
                              "ZDCrossPromoVideoCanvas/CrossPromoVideoPlayer", "ZDSocialShareCanvas"}) {
      Node* parent = root;
      const std::string path = child;
      // Walks the path piece by piece. For "ZDCrossPromoVideoCanvas/CrossPromoVideoHolder" the
      // first piece ends at the slash at 23 and the second runs from 24 to the end at 45; start
      // then becomes 46 and the loop stops.
      for (std::size_t start = 0; start < path.size();) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string name = path.substr(start, end - start);
        // An existing child is reused, so the two video paths share one canvas with two children
        // instead of creating the canvas twice.
        Node* existing = parent->FindChild(name);
        parent = existing ? existing : scene.CreateNode(name, parent);
        start = end + 1;
      }
    }
    // Both adapters are on the node before the service is added, so they are there to be found
    // however early it looks for them.
    root->AddComponent<ZDMediationImplementation>();
    root->AddComponent<ZDVideoAdsImplementation>();
    // The bundle doubles as the key under which the server holds its answer, so it must equal the
    // name given to server.Config. The two built-in test device ids stay in force until a document
    // brings its own list.
    return AddService(*root, [&](ZDUtilities& service) {
      service.gameBundle = bundle;
      service.domain = "wexlygames";
      service.baseUrl = server.baseUrl();
      service.androidTarget = target;
      service.builtInTestDeviceIds = {"BUILTIN1", "builtin2"};
    });
  }

  // Runs to the moment the fetch is posted, waits (clock held) for the answer, and hands it over.
  void AnswerArrives() {
    // The wait takes real time, up to 30 seconds, but no game time, so a slow answer cannot run
    // into the fallback. Step(0) then delivers it without moving the clock. A failed ASSERT leaves
    // this helper only; the calling test carries on.
    ASSERT_TRUE(Http::WaitForAll(30));
    Step(0);
  }

  // The texts of the library's own log lines, without the mark-up and without the
  // adapters' lines about their requests and loads.
  Names ZDLines() const {
    Names texts;
    // Must match the mark-up ZD::Log writes, character for character, or ZDLines finds nothing and
    // the comparisons fail.
    const std::string head = "<color=yellow>ZDINFO - \"", tail = "\"</color>";
    for (const std::string& line : InfoLines()) {
      // rfind with position 0 tests whether the line starts with the head, without searching the
      // rest of it.
      if (line.rfind(head, 0) != 0) continue;
      // The head has 24 characters and the tail 9. A logged "a" makes a line of 34, so 34 - 24 - 9
      // leaves the one character between the quotes.
      const std::string text = line.substr(head.size(), line.size() - head.size() - tail.size());
      if (text.rfind("Mediation: ", 0) != 0 && text.rfind("VideoAds: ", 0) != 0) texts.push_back(text);
    }
    return texts;
  }

  // A list that was never set and an empty list both give no names; a test that cares about the
  // difference must look at the optional itself. A reference whose network no longer exists
  // becomes "gone", so it shows up as a mismatch instead of being followed.
  static Names TypeNames(const std::optional<std::vector<Ref<BasicAdNetwork>>>& list) {
    Names names;
    for (const Ref<BasicAdNetwork>& network : list.value_or(std::vector<Ref<BasicAdNetwork>>{}))
      names.push_back(network ? network->Type().name : "gone");
    return names;
  }

  // Declared before the client so that it is destroyed after it: the server is still there while
  // the client shuts down.
  StudioServer server;
  CurlHttpClient client;
};

// The smallest document that is processed to its end. With showCrossPromo at 0 the promotion rows
// may be missing, and the absent priority lists are filled with defaults.
const std::string kRequired =
    "<interstitialRateGameOver>3</interstitialRateGameOver><showCrossPromo>0</showCrossPromo>";

// Every case runs the same timeline: creation, the answer at 1.0625 seconds, and a look at 7.0625,
// after the fallback time. A document processed to its end starts the networks itself; otherwise
// the fallback does, on top of whatever the earlier rows had already changed.
TEST_F(ZDRemoteConfigurationTest, EachDocumentLeavesItsLogLinesAndState) {
  const std::string m = "ZDMediationImplementation", v = "ZDVideoAdsImplementation";
  struct Case {
    const char* name;
    std::string answer;  // the server's body
    // Where the default lines stand shows who installed the lists. In front of the start lines,
    // processing did it because the pattern row was absent; inside them, the fallback did it
    // because processing stopped before the lists.
    Names lines;         // after "URL = " and "Xml Text = ", up to 7 seconds
    // Is 5 where no valid rate was read, the value the service has by itself. " +7 " gives 7 and
    // -4 stays -4, so blanks, a sign and negative numbers are accepted; "5a" is refused, and so is
    // 2147483648, one more than a 32-bit int holds.
    int rate;
    // Order and repeats of the pattern are kept: "ZDVideoAds,ZDMediation,ZDVideoAds" gives three
    // entries, though each network is initialised once. Tokens must match exactly, so the blank in
    // "ZDMediation, ZDVideoAds" loses the second one. A row with no recognised token leaves an
    // empty list, not the default, and then just the banner's network is initialised.
    Names interstitials, videos;
    std::optional<CrossPromoAdType> placement;  // none: no promotion set up
    // Kept apart from the placement because the two can differ: with promoVideoName missing the
    // flag is already set but no promotion follows. A value of "2" counts as false.
    bool consistent = false;
    // With any status other than 200 the body is still sent, which shows that a good document does
    // not count when the request failed.
    int status = 200;
  };
  // The truncated document keeps 60 characters: 32 before the rows and 28 of them, which ends it
  // right after `<interstitialRateGameOver>3<`. The rate is readable there, yet 5 is expected, so
  // a document that does not parse applies none of its rows.
  const Case cases[] = {
      {"a whole document",
       Document(
           "<submissionMode>1</submissionMode><AdmobTestDevices>AAA,bbb</AdmobTestDevices>"
           "<bannerPriorityPattern>ZDMediation</bannerPriorityPattern>"
           "<interstitialRateGameOver> +7 </interstitialRateGameOver>"
           "<interstitialPriorityPattern>ZDVideoAds,ZDMediation,ZDVideoAds</interstitialPriorityPattern>"
           "<forcedVideoAdTemplate>x</forcedVideoAdTemplate><videoPriorityPattern>ZDMediation</videoPriorityPattern>"
           "<showCrossPromo>1</showCrossPromo>" +
           PromoRows("BannerTop", "1")),
       Join({"ADMOB TEST IDs ---", "AAA", "bbb", "BANNER PRIORITY ---", m, "LIVE INTERSTITIAL PRIORITIES ARE ---", v, m,
             v, "LIVE VIDEO PRIORITIES ---", m},
            StartLines(kFetched, false, false)),
       7,
       {v, m, v},
       {m},
       CrossPromoAdType::BannerTop,
       true},
      {"only the required rows",
       Document(kRequired),
       Join({"Default Interstitial Template Loaded", "Default Video Ad Template Loaded"},
            StartLines(kFetched, false, false)),
       3,
       {m, v},
       {m, v},
       std::nullopt},
      {"a blank after the comma",
       Document(kRequired + "<interstitialPriorityPattern>ZDMediation, ZDVideoAds</interstitialPriorityPattern>"),
       Join({"LIVE INTERSTITIAL PRIORITIES ARE ---", m, "Default Video Ad Template Loaded"},
            StartLines(kFetched, false, false)),
       3,
       {m},
       {m, v},
       std::nullopt},
      {"no recognised token: an empty list, case matters",
       Document(kRequired + "<interstitialPriorityPattern>zdmediation,,Other</interstitialPriorityPattern>"
                            "<videoPriorityPattern></videoPriorityPattern>"),
       Join({"LIVE INTERSTITIAL PRIORITIES ARE ---", "LIVE VIDEO PRIORITIES ---"},
            StartLines(kFetched, false, false, {"ZDMediationImplementation"})),
       3,
       {},
       {},
       std::nullopt},
      {"a banner pattern without the mediation token",
       Document("<bannerPriorityPattern>ZDVideoAds,Other</bannerPriorityPattern>" + kRequired),
       Join({"Default Interstitial Template Loaded", "Default Video Ad Template Loaded"},
            StartLines(kFetched, false, false)),
       3,
       {m, v},
       {m, v},
       std::nullopt},
      {"rate 0",
       Document("<interstitialRateGameOver>0</interstitialRateGameOver><showCrossPromo>0</showCrossPromo>"),
       Join({"Default Interstitial Template Loaded", "Default Video Ad Template Loaded"},
            StartLines(kFetched, false, false)),
       0,
       {m, v},
       {m, v},
       std::nullopt},
      {"a negative rate",
       Document("<interstitialRateGameOver>-4</interstitialRateGameOver><showCrossPromo>0</showCrossPromo>"),
       Join({"Default Interstitial Template Loaded", "Default Video Ad Template Loaded"},
            StartLines(kFetched, false, false)),
       -4,
       {m, v},
       {m, v},
       std::nullopt},
      {"showCrossPromo true is off",
       Document("<interstitialRateGameOver>3</interstitialRateGameOver><showCrossPromo>true</showCrossPromo>" +
                PromoRows("BannerTop", "1")),
       Join({"Default Interstitial Template Loaded", "Default Video Ad Template Loaded"},
            StartLines(kFetched, false, false)),
       3,
       {m, v},
       {m, v},
       std::nullopt},
      {"showCrossPromo 01 is off",
       Document("<interstitialRateGameOver>3</interstitialRateGameOver><showCrossPromo>01</showCrossPromo>"),
       Join({"Default Interstitial Template Loaded", "Default Video Ad Template Loaded"},
            StartLines(kFetched, false, false)),
       3,
       {m, v},
       {m, v},
       std::nullopt},
      {"a lower-case placement is BannerBottom",
       Document("<interstitialRateGameOver>3</interstitialRateGameOver><showCrossPromo>1</showCrossPromo>" +
                PromoRows("bannertop", "2")),
       Join({"Default Interstitial Template Loaded", "Default Video Ad Template Loaded"},
            StartLines(kFetched, false, false)),
       3,
       {m, v},
       {m, v},
       CrossPromoAdType::BannerBottom,
       false},
      {"a video placement",
       Document("<interstitialRateGameOver>3</interstitialRateGameOver><showCrossPromo>1</showCrossPromo>" +
                PromoRows("Video", "0")),
       Join({"Default Interstitial Template Loaded", "Default Video Ad Template Loaded"},
            StartLines(kFetched, false, false)),
       3,
       {m, v},
       {m, v},
       CrossPromoAdType::Video,
       false},
      // Processing stops; the rows before stay applied and the fallback starts the networks.
      {"the rate missing",
       Document("<AdmobTestDevices>AAA</AdmobTestDevices><showCrossPromo>0</showCrossPromo>"),
       Join({"ADMOB TEST IDs ---", "AAA"}, StartLines(kExpired, true, true)),
       5,
       {m, v},
       {m, v},
       std::nullopt},
      {"a rate that is no number",
       Document("<interstitialRateGameOver>5a</interstitialRateGameOver><showCrossPromo>0</showCrossPromo>"),
       StartLines(kExpired, true, true),
       5,
       {m, v},
       {m, v},
       std::nullopt},
      {"a rate beyond 32 bits",
       Document("<interstitialRateGameOver>2147483648</interstitialRateGameOver><showCrossPromo>0</showCrossPromo>"),
       StartLines(kExpired, true, true),
       5,
       {m, v},
       {m, v},
       std::nullopt},
      {"showCrossPromo missing after the lists",
       Document("<interstitialRateGameOver>2</interstitialRateGameOver>"
                "<interstitialPriorityPattern>ZDVideoAds</interstitialPriorityPattern>"),
       Join({"LIVE INTERSTITIAL PRIORITIES ARE ---", v, "Default Video Ad Template Loaded"},
            StartLines(kExpired, false, false)),
       2,
       {v},
       {m, v},
       std::nullopt},
      {"a promotion row missing",
       Document("<interstitialRateGameOver>3</interstitialRateGameOver><showCrossPromo>1</showCrossPromo>" +
                PromoRows("BannerTop", "1", "promoVideoName")),
       Join({"Default Interstitial Template Loaded", "Default Video Ad Template Loaded"},
            StartLines(kExpired, false, false)),
       3,
       {m, v},
       {m, v},
       std::nullopt,
       true},
      {"isConsistent that is no number",
       Document("<interstitialRateGameOver>3</interstitialRateGameOver><showCrossPromo>1</showCrossPromo>" +
                PromoRows("BannerTop", "yes")),
       Join({"Default Interstitial Template Loaded", "Default Video Ad Template Loaded"},
            StartLines(kExpired, false, false)),
       3,
       {m, v},
       {m, v},
       std::nullopt},
      {"an empty answer", "", StartLines(kExpired, true, true), 5, {m, v}, {m, v}, std::nullopt},
      {"an answer that is no XML",
       "<html>Service unavailable",
       StartLines(kExpired, true, true),
       5,
       {m, v},
       {m, v},
       std::nullopt},
      {"a truncated document",
       Document(kRequired).substr(0, 60),
       StartLines(kExpired, true, true),
       5,
       {m, v},
       {m, v},
       std::nullopt},
      {"another root element",
       "<Config>" + kRequired + "</Config>",
       StartLines(kExpired, true, true),
       5,
       {m, v},
       {m, v},
       std::nullopt},
      {"a server error that sends a whole document",
       Document(kRequired),
       StartLines(kExpired, true, true),
       5,
       {m, v},
       {m, v},
       std::nullopt,
       false,
       500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The index in the table makes each bundle unique, com.wexly.case0 and so on, so an answer or
    // status set for one case cannot serve another.
    const std::string bundle = "com.wexly.case" + std::to_string(&c - cases);
    server.Config(bundle, c.answer);
    if (c.status != 200) server.Status(bundle, c.status);
    scene.UnloadAllButPersistent();
    // A service can outlive the unloading of the scenes, so it is destroyed by hand; otherwise an
    // earlier one could go on logging and acting during this case.
    for (ZDUtilities* old : scene.FindObjectsOfType<ZDUtilities>()) scene.DestroyImmediate(&old->node());
    // The clock is not reset between cases, so all times are counted from here.
    const double start = Time::unscaledTime();
    ZDUtilities& service = StartService(bundle);
    // Cleared after the creation and before the fetch, so that the URL line is the first one
    // ZDLines returns.
    log.Clear();
    // Just past the one-second wait before initialisation, so the fetch has been posted when
    // AnswerArrives waits for it.
    AdvanceTo(start + 1.0625);
    AnswerArrives();
    // One second of waiting plus the 6 seconds of the fallback, and a little more. For a document
    // that already started the networks, the exact comparison below also shows that the expiry
    // adds no second start.
    AdvanceTo(start + 7.0625);

    const Names lines = ZDLines();
    // Guards the two indexed reads and the begin() + 2 below.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "URL = " + server.baseUrl() + "ADN/Seladn.php");
    // An error status is a failed fetch: its body is never read as the answer.
    EXPECT_EQ(lines[1], "Xml Text = " + (c.status == 200 ? c.answer : ""));
    if (c.status != 200) {
      EXPECT_TRUE(log.Contains(LogLevel::Warning, "Seladn.php: the server answered " + std::to_string(c.status)));
    }
    // Compared as a whole, so an extra, missing or reordered line fails the case.
    EXPECT_EQ(Names(lines.begin() + 2, lines.end()), c.lines);
    EXPECT_EQ(service.INTERSTITIALRATE, c.rate);
    EXPECT_EQ(TypeNames(service.interstitialImplementsPrioritized), c.interstitials);
    EXPECT_EQ(TypeNames(service.videoAdImplementsPrioritized), c.videos);
    // The banner falls to the mediation network in every case, also when the pattern does not name
    // it or the document is unusable. The ASSERT protects the dereference in the next check.
    ASSERT_TRUE(service.BANNERNETWORK);
    EXPECT_EQ(service.BANNERNETWORK->Type().name, m);
    EXPECT_TRUE(service.ADNETWORKSTARTED);
    // An incomplete promotion must leave no entry at all. The ASSERT also protects the reads of
    // Games[0].
    ASSERT_EQ(service.Games.size(), c.placement ? 1u : 0u);
    if (c.placement) {
      EXPECT_EQ(service.fetchedGameCrossPromoAdType, *c.placement);
      EXPECT_EQ(service.Games[0].Name, "Pancake Party");
      EXPECT_EQ(service.Games[0].Bundle, "com.wexly.pp");
      EXPECT_EQ(service.Games[0].appID, "1234567");
      EXPECT_EQ(service.Games[0].ImageURL, "pp_banner.png");
      EXPECT_EQ(service.Games[0].videoName, "pp_video.mp4");
    }
    // Checked outside the block above because the flag can be set without a promotion.
    EXPECT_EQ(service.local_isConsistent, c.consistent);
  }
}

// Both rounds use the same bundle and domain but expect a different platform, so a request logged
// in the first round cannot satisfy the second. The three fields are searched as one string, which
// is what fixes their order.
TEST_F(ZDRemoteConfigurationTest, TheFormNamesBundlePlatformAndDomainInOrder) {
  for (const auto& [target, platform] :
       {std::pair{AndroidTarget::Amazon, "Amazon"}, {AndroidTarget::GooglePlay, "Android"}}) {
    scene.UnloadAllButPersistent();
    for (ZDUtilities* old : scene.FindObjectsOfType<ZDUtilities>()) scene.DestroyImmediate(&old->node());
    const double start = Time::unscaledTime();
    ZDUtilities& service = StartService("com.wexly.form", target);
    AdvanceTo(start + 1.0625);
    AnswerArrives();
    EXPECT_EQ(service.platform, platform);
    EXPECT_NE(server.Log().find("bundle='com.wexly.form' platform='" + std::string(platform) + "' domain='wexlygames'"),
              std::string::npos)
        << server.Log();
  }
}

// The late document names ZDVideoAds alone, unlike the default list of both networks, so a list
// replaced after the start would show.
TEST_F(ZDRemoteConfigurationTest, AnAnswerAfterTheFallbackChangesTheRateAndPromotionButNotTheLists) {
  server.Config(
      "com.wexly.late",
      Document("<AdmobTestDevices>LATE</AdmobTestDevices><interstitialRateGameOver>1</interstitialRateGameOver>"
               "<interstitialPriorityPattern>ZDVideoAds</interstitialPriorityPattern>"
               "<showCrossPromo>1</showCrossPromo>" +
               PromoRows("BannerLeft", "1")));
  ZDUtilities& service = StartService("com.wexly.late");
  // Past the one-second wait and the 6 seconds of the fallback, so the networks have started with
  // the default lists before the answer is handed over.
  AdvanceTo(7.0625);
  EXPECT_TRUE(service.ADNETWORKSTARTED);
  EXPECT_EQ(service.ADMOBTESTIDS, Names({"BUILTIN1", "builtin2"}));
  // Drops the lines of the fallback start, so what follows comes from the late document.
  log.Clear();

  AnswerArrives();

  EXPECT_EQ(ZDLines(),
            Names({"Xml Text = " + Document("<AdmobTestDevices>LATE</AdmobTestDevices>"
                                            "<interstitialRateGameOver>1</interstitialRateGameOver>"
                                            "<interstitialPriorityPattern>ZDVideoAds</interstitialPriorityPattern>"
                                            "<showCrossPromo>1</showCrossPromo>" +
                                            PromoRows("BannerLeft", "1")),
                   "ADMOB TEST IDs ---", "LATE"}))
      << "the lists are fixed and the second start says nothing";
  EXPECT_EQ(service.INTERSTITIALRATE, 1);
  EXPECT_EQ(service.ADMOBTESTIDS, Names({"LATE"}));
  EXPECT_EQ(TypeNames(service.interstitialImplementsPrioritized),
            Names({"ZDMediationImplementation", "ZDVideoAdsImplementation"}));
  EXPECT_EQ(service.fetchedGameCrossPromoAdType, CrossPromoAdType::BannerLeft);
  EXPECT_TRUE(service.local_isConsistent);
}

// Even the fallback must not start anything here, which an ordinary failed fetch would lead to.
TEST_F(ZDRemoteConfigurationTest, AnEmptyBundleFetchesNothingAndStartsNoNetwork) {
  // A valid document waits under "default", so a service that replaced the empty bundle with that
  // name would be noticed by the networks it starts.
  server.Config("default", Document(kRequired));
  ZDUtilities& service = StartService("");
  // Well beyond the 7 seconds at which the fallback would have acted.
  AdvanceTo(12);
  // The result is not asserted, since no request is expected; the wait gives a stray one the time
  // to finish and show up in the checks.
  Http::WaitForAll(1);
  Step(0);

  EXPECT_FALSE(service.ADNETWORKSTARTED);
  // Looks at the optional itself: the lists were never installed, which is different from
  // installed and empty.
  EXPECT_FALSE(service.interstitialImplementsPrioritized);
  EXPECT_TRUE(ZDLines().empty());
  EXPECT_EQ(server.Log().find("POST"), std::string::npos) << server.Log();
}

}  // namespace
