// A whole Timer round played through the real program, headless, as a player would: from
// the main menu through mode selection, reading each order off the card in a scene dump and
// tapping its buttons, to the score board with the round's total and the raised target; with
// the studio server up, the score board's interstitial over the frozen game, closed by a tap.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "Scenario.h"
#include "StudioServer.h"

namespace {

// Ordered: the dump lists nodes in tree order, which is the order of the card's slots.
using json = nlohmann::ordered_json;

const std::string timerPanel = "UIRoot/Camera/TimerMode";

struct Order {
  std::vector<std::string> fillings;
  std::vector<std::string> adons;
};

class TimerRoundScenario : public ScenarioTest {
 protected:
  // Asks for a dump; the whole of it, or its nodes.
  json WholeDump(GrilloryProcess& game) { return RequestDump<json>(game, "round.json"); }
  json Dump(GrilloryProcess& game) { return WholeDump(game)["nodes"]; }

  // The order on the card: the slots of the one set on show, in child order.
  static Order ReadOrder(const json& nodes) {
    static const std::regex slot(timerPanel + R"(/Card/Sets/Set\d+/(burger|drinks)/(\d+)(\[\d+\])?)");
    Order order;
    for (const auto& [path, entry] : nodes.items()) {
      std::smatch match;
      if (!entry["active"].get<bool>() || !std::regex_match(path, match, slot)) continue;
      (match[1] == "burger" ? order.fillings : order.adons).push_back(match[2]);
    }
    return order;
  }

  // A returning player (the consent question answered on the first run) who has opened the
  // Timer mode.
  void SetUpPlayer() {
    Store("TotalDaysCount", 5);
    AnsweredBefore();
  }

  // A small window and 30 frames a second keep the 40-second round quick to play.
  std::vector<std::string> Arguments(const std::string& studioSetting) const {
    return {"--headless", "--size", "360x640",     "--fps",    "30", "--data-dir",
            DataDir(),    "--set",  studioSetting, "--script", "-"};
  }

  int WinARound(GrilloryProcess& game);
};

// Serves every order the card shows until the round's total reaches the target, then waits
// for the score board to count it in; returns the total.
int TimerRoundScenario::WinARound(GrilloryProcess& game) {
  // The library's start-up fetch is answered before the round begins.
  game.Send(
      "wait 1.1\n"
      "waithttp\n"
      "tapnode UIRoot/Camera/MainMenu/PlayBtn\n"
      "wait 0.5\n"
      "tapnode UIRoot/Camera/ModeSelection/Modes/TimerBtn\n"
      "wait 5.2\n");
  const int target = 50;  // the stored default
  int total = 0;
  for (int served = 0; total < target && served < 30; ++served) {
    const json nodes = Dump(game);
    if (!nodes.contains(timerPanel)) {
      ADD_FAILURE() << "the round ended before the target";
      return total;
    }
    EXPECT_EQ(nodes[timerPanel + "/TopBar/Score"]["text"], std::to_string(total));
    const Order order = ReadOrder(nodes);
    EXPECT_FALSE(order.fillings.empty());
    std::string taps = "tapnode " + timerPanel + "/Buttons/1\n";
    for (const std::string& filling : order.fillings) taps += "tapnode " + timerPanel + "/Buttons/" + filling + "\n";
    taps += "tapnode " + timerPanel + "/Buttons/2\n";
    for (const std::string& adon : order.adons) taps += "tapnode " + timerPanel + "/Buttons/" + adon + "\n";
    game.Send(taps + "wait 1.5\n");  // the next order takes taps once the tray is back
    // One point a piece; an order completed by its last add-on earns two more.
    total += static_cast<int>(order.fillings.size()) + 2 + (order.adons.empty() ? 0 : 2);
  }
  EXPECT_GE(total, target);
  game.Send("wait " + std::to_string(2.5 + 3 + 0.03 * total + 0.5) + "\n");
  return total;
}

// With the studio server out of reach no advert loads: the round ends on the score board as
// it did before the game had an ad network.
TEST_F(TimerRoundScenario, APlayerServesOrdersUntilTheTargetAndTheScoreBoardRaisesIt) {
  SetUpPlayer();
  GrilloryProcess game(Arguments(kOfflineStudio));
  const int total = WinARound(game);
  ASSERT_FALSE(HasFailure());
  const json whole = WholeDump(game);
  EXPECT_FALSE(whole["audioPaused"].get<bool>());
  const json& board = whole["nodes"];
  ASSERT_TRUE(board.contains("UIRoot/Camera/ScoreBoard"));
  EXPECT_FALSE(board.contains("HouseAdvert")) << "no advert without the studio server";
  EXPECT_FALSE(board.contains(timerPanel));
  EXPECT_EQ(board["UIRoot/Camera/ScoreBoard/Board/Money"]["text"], "= " + std::to_string(total) + "M");
  EXPECT_EQ(board["UIRoot/Camera/ScoreBoard/Board/Target"]["text"], "50M");
  EXPECT_EQ(board["UIRoot/Camera/ScoreBoard/Continue"]["active"], true);
  EXPECT_EQ(board["UIRoot/Camera/ScoreBoard/Replay"]["active"], false);

  game.Send("tapnode UIRoot/Camera/ScoreBoard/Continue\nwait 0.2\n");
  const json next = Dump(game);
  EXPECT_EQ(next[timerPanel + "/TopBar/Goal"]["text"], "Goal: 73M") << "continue starts the next round";
  EXPECT_EQ(next[timerPanel + "/TopBar/Score"]["text"], "0");
  game.Send("quit\n");
  game.CloseInput();
  ASSERT_EQ(game.Wait(), 0) << game.Errors();

  const auto stored = GrilloryProcess::Run({"--data-dir", DataDir(), "prefs", "get", "TimerModeTarget"});
  EXPECT_EQ(stored.out, "73\n");
}

// The last event of the clip among the recorded plays and stops ("" when none).
std::string LastOf(const json& dump, const std::string& clip) {
  std::string last;
  for (const auto& sound : dump["sounds"])
    if (sound["clip"] == clip && sound["kind"] != "oneShot") last = sound["kind"];
  return last;
}

// With the studio server up and the configured gap (20 s) elapsed, the score board's
// interstitial covers the frozen game; a tap on its close button lets the game run on with
// its music.
TEST_F(TimerRoundScenario, AWonRoundEndsOnTheScoreBoardWithAnInterstitialThatATapCloses) {
  StudioServer server;
  server.Config("com.wexlygames.grillory",
                "<AdNetwork><interstitialRateGameOver>2</interstitialRateGameOver><showCrossPromo>0</showCrossPromo></"
                "AdNetwork>");
  std::ifstream picture(std::string(GRILLORY_ASSET_DIR) + "/items/3.png", std::ios::binary);
  server.Promo("HouseAds", "interstitial.png", {std::istreambuf_iterator<char>(picture), {}});
  SetUpPlayer();
  GrilloryProcess game(Arguments("ZDUtilities.baseUrl=" + server.baseUrl()));
  const int total = WinARound(game);
  ASSERT_FALSE(HasFailure());
  const json board = WholeDump(game);
  const json& shown = board["nodes"];
  ASSERT_TRUE(shown.contains("UIRoot/Camera/ScoreBoard"));
  ASSERT_TRUE(shown.contains("HouseAdvert/Close")) << "the interstitial is up";
  EXPECT_FALSE(shown.contains("HouseAdvert/TestMark")) << "the studio's own advert";
  EXPECT_TRUE(board["audioPaused"].get<bool>());
  game.Send("wait 1\n");
  EXPECT_EQ(WholeDump(game)["time"], board["time"]) << "the game stands still behind the advert";

  game.Send("tapnode HouseAdvert/Close\nwait 0.2\n");
  const json closed = WholeDump(game);
  EXPECT_FALSE(closed["nodes"].contains("HouseAdvert"));
  EXPECT_FALSE(closed["audioPaused"].get<bool>());
  EXPECT_EQ(LastOf(closed, "game_music"), "play") << "the music plays on";
  EXPECT_GT(closed["time"].get<double>(), board["time"].get<double>());
  game.Send("wait " + std::to_string(2.5 + 3 + 0.03 * total + 0.5) + "\n");
  EXPECT_EQ(Dump(game)["UIRoot/Camera/ScoreBoard/Board/Money"]["text"], "= " + std::to_string(total) + "M")
      << "the score board counts on once the advert is gone";

  game.Send("tapnode UIRoot/Camera/ScoreBoard/Continue\nwait 0.2\n");
  EXPECT_EQ(Dump(game)[timerPanel + "/TopBar/Score"]["text"], "0") << "the next round starts";
  game.Send("quit\n");
  game.CloseInput();
  ASSERT_EQ(game.Wait(), 0) << game.Errors();
  EXPECT_NE(server.Log().find("GET /GSrvrsControl/ADN/HouseAds/interstitial.png 200"), std::string::npos);
}

}  // namespace
