// The studio library in the real program, headless: the consent pop-up of the first run over
// a frozen game, answered by a tap and remembered; the configuration fetched from the
// studio server on loopback (a good document, an empty answer, an empty bundle) with the
// library's log lines; and settings from the command line that do not apply.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Scenario.h"
#include "StudioServer.h"

namespace {

using nlohmann::json;

// Runs the program on scripts in a scratch data directory and judges each run by its exit status,
// its scene dumps, the library's lines in its error output and, where a server is up, the requests
// that server logged. Whatever a run depends on must be in place before Play: the server's
// document, and the stored consent answer unless the question itself is under test. Play returns
// once the program has ended, so dumps and logs are read afterwards. Runs within one test share
// the data directory, which lets a later run see what an earlier one stored.
class StudioLibraryScenario : public ScenarioTest {
 protected:
  // Hides the base class's Play and puts settings before args. Each setting becomes its own --set
  // pair, so {"A.b=1"} adds "--set", "A.b=1".
  GrilloryProcess::Result Play(const std::string& script, const std::vector<std::string>& settings = {},
                               std::vector<std::string> args = {}) {
    // A small framebuffer keeps the runs quick; the library draws nothing here that needs more.
    // --verbose: the library's lines are information lines.
    args.insert(args.end(), {"--headless", "--size", "360x640", "--verbose"});
    for (const std::string& setting : settings) args.insert(args.end(), {"--set", setting});
    // The qualifier is needed: a plain Play(script, args) would pick this same method, take args
    // as settings and recurse without end.
    return ScenarioTest::Play(script, args);
  }
  json Nodes(const std::string& name) const { return ReadDump(name)["nodes"]; }
  // Matches the whole wrapped message, closing quote included, so a text that is only the start of
  // a logged line does not count.
  static bool Logged(const GrilloryProcess::Result& run, const std::string& text) {
    return run.err.find("<color=yellow>ZDINFO - \"" + text + "\"</color>") != std::string::npos;
  }
};

const std::string popUp = "ZDUtilities/ZDConsentPopUpPortrait";

TEST_F(StudioLibraryScenario, TheFirstRunAsksOverAFrozenGameAndTheSecondDoesNot) {
  // PlayBtn is tapped while the question is still open, so the first dump can show that the tap
  // did not reach the menu.
  const auto first = Play(
      "wait 1\n"
      "tapnode UIRoot/Camera/MainMenu/PlayBtn\n"
      "wait 2\n"
      "dump " +
          File("asked.json") +
          "\n"
          "tapnode " +
          popUp +
          "/No\n"
          "wait 0.5\n"
          "dump " +
          File("answered.json") + "\n",
      {kOfflineStudio});
  ASSERT_EQ(first.status, 0) << first.err;
  const json asked = Nodes("asked.json");
  EXPECT_TRUE(asked[popUp]["active"].get<bool>());
  // Absence is asked with contains, because [] on a const json requires the key to exist.
  EXPECT_FALSE(asked.contains("UIRoot/Camera/ModeSelection")) << "the pop-up takes the taps meant for the game";
  EXPECT_TRUE(asked["ZDUtilities/ZDSocialShareCanvas"]["active"].get<bool>()) << "frozen: nothing initialised";
  const json answered = Nodes("answered.json");
  EXPECT_FALSE(answered[popUp]["active"].get<bool>());
  EXPECT_FALSE(answered["ZDUtilities/ZDSocialShareCanvas"]["active"].get<bool>()) << "initialised at the answer";
  // The "No" is stored as 0, not left unset. The second run therefore shows that a refusal also
  // counts as an answer and keeps the pop-up away.
  const auto stored = GrilloryProcess::Run({"--data-dir", DataDir(), "prefs", "get", "USERCONSENT"});
  EXPECT_EQ(stored.out, "0\n");

  const auto second = Play("wait 0.5\ndump " + File("second.json") + "\n", {kOfflineStudio});
  ASSERT_EQ(second.status, 0) << second.err;
  EXPECT_FALSE(Nodes("second.json")[popUp]["active"].get<bool>());
}

TEST_F(StudioLibraryScenario, AGoodDocumentFromTheStudioServerStartsTheNetworks) {
  StudioServer server;
  // The adjacent literals join into one line without breaks; the log check below compares this
  // exact text.
  const std::string document =
      "<AdNetwork><interstitialRateGameOver>4</interstitialRateGameOver>"
      "<interstitialPriorityPattern>ZDVideoAds</interstitialPriorityPattern><showCrossPromo>0</showCrossPromo></"
      "AdNetwork>";
  server.Config("com.wexlygames.grillory", document);
  AnsweredBefore();
  // The fetch is posted one second in; the clock waits for its answer.
  const auto run = Play("wait 1.1\nwaithttp\nwait 7\n", {"ZDUtilities.baseUrl=" + server.baseUrl()});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(Logged(run, "URL = " + server.baseUrl() + "ADN/Seladn.php")) << run.err;
  EXPECT_TRUE(Logged(run, "Xml Text = " + document));
  EXPECT_TRUE(Logged(run, "LIVE INTERSTITIAL PRIORITIES ARE ---"));
  EXPECT_TRUE(Logged(run, "Default Video Ad Template Loaded"));
  EXPECT_TRUE(Logged(run, "ADNETWORK INITIALIZED FROM SUCCESSFUL FETCH"));
  // With an empty answer the same waits do reach the time expiration, so seven seconds are long
  // enough for a wrongly running fallback to show here.
  EXPECT_FALSE(Logged(run, "ADNETWORK INITIALIZED FROM TIME EXPIRATION"));
  EXPECT_NE(server.Log().find("POST /GSrvrsControl/ADN/Seladn.php 200 bundle='com.wexlygames.grillory' "
                              "platform='Android' domain='wexlygames' -> config/com.wexlygames.grillory.xml"),
            std::string::npos)
      << server.Log();
}

// The studio scene is the game with the library's log view, which numbers every line.
TEST_F(StudioLibraryScenario, TheStudioScenesLogViewShowsTheFetchLineByLine) {
  StudioServer server;
  server.Config("com.wexlygames.grillory",
                "<AdNetwork><interstitialRateGameOver>4</interstitialRateGameOver>"
                "<showCrossPromo>0</showCrossPromo></AdNetwork>");
  AnsweredBefore();
  const auto run = Play(
      "wait 1.1\nwaithttp\nwait 0.5\n"
      "dump " +
          File("hidden.json") +
          "\n"
          "tapnode ZDLogScrollView/LogButton\nwait 0.1\n"
          "dump " +
          File("shown.json") + "\n",
      {"ZDUtilities.baseUrl=" + server.baseUrl()}, {"--scene", "studio"});
  ASSERT_EQ(run.status, 0) << run.err;
  const json hidden = Nodes("hidden.json");
  const std::string text = hidden["ZDLogScrollView/Scroll/LogText"]["text"].get<std::string>();
  const std::string divider = "\n----------------------------------\n";
  // rfind from position 0 can match only at the very start, so 0 means the text begins with these
  // two numbered entries and anything else gives npos.
  EXPECT_EQ(text.rfind(divider + "1 - URL = " + server.baseUrl() + "ADN/Seladn.php" + divider + "2 - Xml Text = ", 0),
            0u)
      << text;
  EXPECT_NE(text.find(" - ADNETWORK INITIALIZED FROM SUCCESSFUL FETCH"), std::string::npos) << text;
  const json shown = Nodes("shown.json");
  // Compares the first number of the view's rect before and after the tap. A full slide from 1000
  // to 0 passes, since 1000 > 0 + 900; the 100 units of slack avoid demanding an exact position.
  EXPECT_GT(hidden["ZDLogScrollView/Scroll"]["rect"][0].get<double>(),
            shown["ZDLogScrollView/Scroll"]["rect"][0].get<double>() + 900)
      << "the button slides the view in from 1000 units to the right";
}

TEST_F(StudioLibraryScenario, AnEmptyAnswerLeavesTheStartToTheFallback) {
  // No Config call: the server is reachable but has no document for the bundle, so the fetch
  // completes with empty text.
  StudioServer server;
  AnsweredBefore();
  const auto run = Play("wait 1.1\nwaithttp\nwait 7\n", {"ZDUtilities.baseUrl=" + server.baseUrl()});
  ASSERT_EQ(run.status, 0) << run.err;
  // The closing quote must follow directly, so this holds only if the logged document is empty.
  EXPECT_TRUE(Logged(run, "Xml Text = ")) << run.err;
  EXPECT_TRUE(Logged(run, "Default Interstitial Template Loaded"));
  EXPECT_TRUE(Logged(run, "ADNETWORK INITIALIZED FROM TIME EXPIRATION"));
  EXPECT_FALSE(Logged(run, "ADNETWORK INITIALIZED FROM SUCCESSFUL FETCH"));
}

TEST_F(StudioLibraryScenario, AnEmptyBundleFetchesNothingAndStartsNoNetwork) {
  StudioServer server;
  AnsweredBefore();
  // The server is up and the wait outlasts the one that reaches the fallback in the empty-answer
  // test, so silence here means that neither the fetch nor the fallback ran.
  const auto run =
      Play("wait 1.1\nwaithttp\nwait 10\n", {"ZDUtilities.baseUrl=" + server.baseUrl(), "ZDUtilities.gameBundle="});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err.find("ZDINFO"), std::string::npos) << run.err;
  EXPECT_EQ(server.Log().find("POST"), std::string::npos) << server.Log();
}

TEST_F(StudioLibraryScenario, ASettingThatDoesNotApplyEndsTheRunWithOneLine) {
  struct Case {
    std::string setting;
    // A fragment to find in the error output, either the full message or just its tail. The final
    // newline pins the end of the line, so a limit with further digits would not match.
    std::string line;
  };
  const Case cases[] = {
      {"Nobody.baseUrl=x", "--set Nobody.baseUrl: no node at path 'Nobody'\n"},
      {"ZDUtilities.nothing=x", "--set ZDUtilities.nothing: no behaviour on 'ZDUtilities' has a field 'nothing'\n"},
      {"ZDUtilities.RATERATE=often",
       "--set ZDUtilities.RATERATE: 'often' does not fit ZDUtilities.RATERATE: expected an integer\n"},
      // The library's numbers keep to what they mean: a cap below one byte, or past what memory
      // should hold, and a rate that would never let the page open.
      {"ZDUtilities.crossPromoMaxBytes=-1",
       "--set ZDUtilities.crossPromoMaxBytes: '-1' does not fit ZDUtilities.crossPromoMaxBytes: expected a number "
       "from 1 to 268435456\n"},
      {"ZDUtilities.crossPromoMaxBytes=2147483647", "expected a number from 1 to 268435456\n"},
      {"ZDUtilities.RATERATE=0",
       "--set ZDUtilities.RATERATE: '0' does not fit ZDUtilities.RATERATE: expected a number from 1 to 1000\n"},
      {"ZDUtilities.RATERATE=-2147483648", "expected a number from 1 to 1000\n"},
  };
  for (const Case& c : cases) {
    const auto run = Play("quit\n", {c.setting});
    EXPECT_EQ(run.status, 2) << c.setting;
    EXPECT_NE(run.err.find(c.line), std::string::npos) << run.err;
  }
  // Both limits belong to their ranges: the largest cap and the smallest rate are accepted, and
  // the script's quit then ends the run with status 0.
  const auto ends = Play("quit\n", {"ZDUtilities.crossPromoMaxBytes=268435456", "ZDUtilities.RATERATE=1"});
  EXPECT_EQ(ends.status, 0) << ends.err;
}

}  // namespace
