// A whole Timer round played through the real program, headless, as a player would: from
// the main menu through mode selection, reading each order off the card in a scene dump and
// tapping its buttons, to the score board with the round's total and the raised target.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "GrilloryProcess.h"
#include "TempDirectory.h"

namespace {

// Ordered: the dump lists nodes in tree order, which is the order of the card's slots.
using json = nlohmann::ordered_json;

const std::string timerPanel = "UIRoot/Camera/TimerMode";

struct Order {
  std::vector<std::string> fillings;
  std::vector<std::string> adons;
};

class TimerRoundScenario : public ::testing::Test {
 protected:
  std::string File(const std::string& name) const { return (dir.Path() / name).string(); }

  // Sends one script line; a dump is read back once the program says it is written.
  json Dump(GrilloryProcess& game) {
    game.Send("dump " + File("round.json") + "\n");
    for (std::string line; game.ReadLine(line);)
      if (line.rfind("wrote ", 0) == 0) {
        std::ifstream in(File("round.json"));
        return json::parse(in)["nodes"];
      }
    ADD_FAILURE() << "no dump came back";
    return json::object();
  }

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

  TempDirectory dir;
};

TEST_F(TimerRoundScenario, APlayerServesOrdersUntilTheTargetAndTheScoreBoardRaisesIt) {
  const std::string data = File("data");
  ASSERT_EQ(GrilloryProcess::Run({"--data-dir", data, "prefs", "set", "TotalDaysCount", "5"}).status, 0);
  // A returning player: the consent question was answered on the first run.
  ASSERT_EQ(GrilloryProcess::Run({"--data-dir", data, "prefs", "set", "USERCONSENT", "1"}).status, 0);

  // A small window and 30 frames a second keep the 40-second round quick to play.
  GrilloryProcess game({"--headless", "--size", "360x640", "--fps", "30", "--data-dir", data, "--set",
                        "ZDUtilities.baseUrl=http://127.0.0.1:9/GSrvrsControl/", "--script", "-"});
  game.Send("wait 0.5\n"
            "tapnode UIRoot/Camera/MainMenu/PlayBtn\n"
            "wait 0.5\n"
            "tapnode UIRoot/Camera/ModeSelection/Modes/TimerBtn\n"
            "wait 5.2\n");
  const int target = 50;  // the stored default
  int total = 0;
  for (int served = 0; total < target && served < 30; ++served) {
    const json nodes = Dump(game);
    ASSERT_TRUE(nodes.contains(timerPanel)) << "the round ended before the target";
    EXPECT_EQ(nodes[timerPanel + "/TopBar/Score"]["text"], std::to_string(total));
    const Order order = ReadOrder(nodes);
    ASSERT_FALSE(order.fillings.empty());
    std::string taps = "tapnode " + timerPanel + "/Buttons/1\n";
    for (const std::string& filling : order.fillings) taps += "tapnode " + timerPanel + "/Buttons/" + filling + "\n";
    taps += "tapnode " + timerPanel + "/Buttons/2\n";
    for (const std::string& adon : order.adons) taps += "tapnode " + timerPanel + "/Buttons/" + adon + "\n";
    game.Send(taps + "wait 1.5\n");  // the next order takes taps once the tray is back
    // One point a piece; an order completed by its last add-on earns two more.
    total += static_cast<int>(order.fillings.size()) + 2 + (order.adons.empty() ? 0 : 2);
  }
  ASSERT_GE(total, target);

  game.Send("wait " + std::to_string(2.5 + 3 + 0.03 * total + 0.5) + "\n");
  const json board = Dump(game);
  ASSERT_TRUE(board.contains("UIRoot/Camera/ScoreBoard"));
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

  const auto stored = GrilloryProcess::Run({"--data-dir", data, "prefs", "get", "TimerModeTarget"});
  EXPECT_EQ(stored.out, "73\n");
}

}  // namespace
