// The career played through the real program, headless, from a fresh data directory as a
// player would: mode selection, the calendar of each day, the item-unlocked screen, career
// days served order by order off the card in scene dumps, a lost day replayed, the score
// board, and after the fourth won day mode selection with Timer and Maker open.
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

const std::string camera = "UIRoot/Camera/";
const std::string calendar = camera + "CalenderScene";
const std::string january = calendar + "/Months/January/days/";
const std::string career = camera + "CareerMode";
const std::string board = camera + "ScoreBoard";

class CareerScenario : public ::testing::Test {
 protected:
  std::string File(const std::string& name) const { return (dir.Path() / name).string(); }

  // A small window at 10 frames a second keeps the minute-long days quick to play; the studio
  // server is a loopback port that refuses, so the run never reaches outside.
  GrilloryProcess Start() {
    return GrilloryProcess({"--headless", "--size", "180x320", "--fps", "10", "--data-dir", File("data"), "--set",
                            "ZDUtilities.baseUrl=http://127.0.0.1:9/GSrvrsControl/", "--script", "-"});
  }

  // Sends one script line; a dump is read back once the program says it is written.
  json Dump(GrilloryProcess& game) {
    game.Send("dump " + File("state.json") + "\n");
    for (std::string line; game.ReadLine(line);)
      if (line == "wrote " + File("state.json")) {
        std::ifstream in(File("state.json"));
        return json::parse(in)["nodes"];
      }
    ADD_FAILURE() << "no dump came back:\n" << game.Errors();
    return json::object();
  }

  // The taps that serve the order on the card: bottom bun, fillings, top bun, add-ons.
  static std::vector<std::string> OrderTaps(const json& nodes) {
    static const std::regex slot(career + R"(/Card/Sets/Set\d+/(burger|drinks)/(\d+)(\[\d+\])?)");
    const std::string sets = career + "/Card/Sets/";
    std::vector<std::string> fillings, adons;
    for (const auto& [path, entry] : nodes.items()) {
      std::smatch match;
      if (path.compare(0, sets.size(), sets) != 0 || !entry["active"].get<bool>() ||
          !std::regex_match(path, match, slot))
        continue;
      (match[1] == "burger" ? fillings : adons).push_back(match[2]);
    }
    std::vector<std::string> taps = {"1"};
    taps.insert(taps.end(), fillings.begin(), fillings.end());
    taps.push_back("2");
    taps.insert(taps.end(), adons.begin(), adons.end());
    return taps;
  }

  // Serves orders until the day's target is met, then lets the day run out and the score
  // board count up. Returns the day's score.
  int PlayDayToTheTarget(GrilloryProcess& game, int target) {
    int score = 0;
    json nodes;
    for (int served = 0; served < 40; ++served) {
      nodes = Dump(game);
      EXPECT_TRUE(nodes.contains(career)) << "the day ended before its target";
      if (!nodes.contains(career)) return score;
      EXPECT_EQ(nodes[career + "/TopBar/Score"]["text"], std::to_string(score));
      if (score >= target) break;
      const std::vector<std::string> taps = OrderTaps(nodes);
      std::string script;
      for (const std::string& item : taps) script += "tapnode " + career + "/Buttons/" + item + "\n";
      game.Send(script + "wait 1.5\n");  // the next order takes taps once the tray is back
      // One point a piece; an order completed by its last add-on earns two more.
      score += static_cast<int>(taps.size()) + (taps.back() == "2" ? 0 : 2);
    }
    EXPECT_FALSE(nodes[career + "/EndService"]["active"].get<bool>()) << "reaching the target does not end the day";
    const std::string clock = nodes[career + "/TopBar/Timer"]["text"];
    const int left = std::stoi(clock.substr(0, 2)) * 60 + std::stoi(clock.substr(3, 2));
    game.Send("wait " + std::to_string(left + 1 + 2.5 + 3 + 0.03 * score + 0.5) + "\n");
    return score;
  }

  // The calendar of career day `day`, `dayIndex` in January, checked as the player sees it.
  void ExpectCalendar(const json& nodes, int day, int dayIndex, int target) {
    ASSERT_TRUE(nodes.contains(calendar));
    EXPECT_EQ(nodes[calendar + "/Day"]["text"], "Day   " + std::to_string(day));
    EXPECT_EQ(nodes[calendar + "/Info/Target"]["text"], std::to_string(target) + "M");
    EXPECT_EQ(nodes[calendar + "/Info/Time"]["text"], "01:00");
    EXPECT_TRUE(nodes[calendar + "/Months/January"]["active"].get<bool>());
    EXPECT_FALSE(nodes[calendar + "/Months/February"]["active"].get<bool>());
    for (int d = 1; d <= 31; ++d) {
      const json& cell = nodes[january + std::to_string(d)];
      EXPECT_EQ(cell["active"], d <= dayIndex && d % 7 != 0) << "day " << d;
      EXPECT_EQ(cell["collider"]["enabled"], d == dayIndex) << "day " << d;
    }
  }

  TempDirectory dir;
};

TEST_F(CareerScenario, FourWonDaysFromAFreshStoreOpenTimerAndMaker) {
  GrilloryProcess game = Start();
  game.Send("wait 0.5\n"
            "tapnode ZDUtilities/ZDConsentPopUpPortrait/Yes\n"  // the first run asks for consent
            "wait 0.5\n"
            "tapnode " + camera + "MainMenu/PlayBtn\n"
            "wait 0.5\n"
            "tapnode " + camera + "ModeSelection/Modes/CareerBtn\n"
            "wait 0.5\n");
  const char* unlocks[] = {nullptr, "Fries", "Tomato", nullptr};
  for (int day = 1; day <= 4; ++day) {
    SCOPED_TRACE("day " + std::to_string(day));
    const int target = 30 + 2 * (day - 1);
    ExpectCalendar(Dump(game), day, day, target);
    game.Send("tapnode " + january + std::to_string(day) + "\nwait 0.5\n");
    if (const char* item = unlocks[day - 1]) {
      const json unlocked = Dump(game);
      ASSERT_TRUE(unlocked.contains(camera + "ItemUnlocked")) << "the unlock comes before the day";
      EXPECT_EQ(unlocked[camera + "ItemUnlocked/Frame/Name"]["text"], item);
      game.Send("tapnode " + camera + "ItemUnlocked/ContinueBtn\nwait 0.5\n");
    }
    game.Send("wait 1.6\n");
    json start = Dump(game);
    ASSERT_TRUE(start.contains(career));
    EXPECT_EQ(start[career + "/Day"]["text"], "Day  " + std::to_string(day));
    EXPECT_EQ(start[career + "/TopBar/Goal"]["text"], "Goal: " + std::to_string(target) + "M");
    EXPECT_EQ(start[career + "/Buttons/1/hand"]["active"], day <= 2) << "the hand shows on days 1 and 2";
    EXPECT_EQ(start[career + "/Buttons/6"]["active"], day >= 3) << "the tomato is unlocked after day 2";
    EXPECT_EQ(start[career + "/Buttons/13"]["active"], day >= 2) << "the fries are unlocked after day 1";

    if (day == 3) {
      // A day left to run out is lost: nothing advances, and replay gives a fresh day.
      game.Send("wait " + std::to_string(60 + 1 + 2.5 + 3 + 0.5) + "\n");
      const json lost = Dump(game);
      ASSERT_TRUE(lost.contains(board));
      EXPECT_TRUE(lost[board + "/Replay"]["active"].get<bool>());
      EXPECT_FALSE(lost[board + "/Continue"]["active"].get<bool>());
      game.Send("tapnode " + board + "/Replay\nwait 2.1\n");
      start = Dump(game);
      ASSERT_TRUE(start.contains(career));
      EXPECT_EQ(start[career + "/Day"]["text"], "Day  3");
      EXPECT_EQ(start[career + "/TopBar/Score"]["text"], "0");
    }

    const int score = PlayDayToTheTarget(game, target);
    const json result = Dump(game);
    ASSERT_TRUE(result.contains(board));
    EXPECT_EQ(result[board + "/Board/Money"]["text"], "= " + std::to_string(score) + "M");
    EXPECT_EQ(result[board + "/Board/Target"]["text"], std::to_string(target) + "M");
    ASSERT_TRUE(result[board + "/Continue"]["active"].get<bool>());
    game.Send("tapnode " + board + "/Continue\nwait 0.5\n");
  }

  const json modes = Dump(game);
  ASSERT_TRUE(modes.contains(camera + "ModeSelection")) << "the fourth won day leads to mode selection";
  for (const char* tile : {"TimerBtn", "MakerBtn"})
    EXPECT_EQ(modes[camera + "ModeSelection/Modes/" + tile]["collider"]["enabled"], true) << tile;
  EXPECT_TRUE(modes[camera + "ModeSelection/Confetti"]["active"].get<bool>()) << "the unlock is celebrated";
  game.Send("quit\n");
  game.CloseInput();
  ASSERT_EQ(game.Wait(), 0) << game.Errors();

  const auto stored = GrilloryProcess::Run({"--data-dir", File("data"), "prefs", "list"});
  for (const char* value : {"TotalDaysCount=5\n", "CurrentDayIndex=5\n", "UnlockItemIndex=3\n", "CareerModeTarget=38\n",
                            "1_grillory_adon=\"False\"\n", "2_grillory_adon=\"True\"\n", "5_grillory_item=\"False\"\n"})
    EXPECT_NE(stored.out.find(value), std::string::npos) << value << stored.out;
}

TEST_F(CareerScenario, TheCalendarOfDayIndexEightLeavesTheDayOffClosed) {
  ASSERT_EQ(GrilloryProcess::Run({"--data-dir", File("data"), "prefs", "set", "USERCONSENT", "1"}).status, 0);
  ASSERT_EQ(GrilloryProcess::Run({"--data-dir", File("data"), "prefs", "set", "CurrentDayIndex", "8"}).status, 0);
  ASSERT_EQ(GrilloryProcess::Run({"--data-dir", File("data"), "prefs", "set", "TotalDaysCount", "7"}).status, 0);
  GrilloryProcess game = Start();
  game.Send("wait 0.5\n"
            "tapnode " + camera + "MainMenu/PlayBtn\n"
            "wait 0.5\n"
            "tapnode " + camera + "ModeSelection/Modes/CareerBtn\n"
            "wait 0.5\n");
  const json nodes = Dump(game);
  ExpectCalendar(nodes, 7, 8, 30);
  EXPECT_FALSE(nodes[january + "7"]["active"].get<bool>());
  EXPECT_TRUE(nodes[calendar + "/Months/January/closed/7"]["active"].get<bool>()) << "the day off shows closed";
  game.Send("quit\n");
  game.CloseInput();
  EXPECT_EQ(game.Wait(), 0) << game.Errors();
}

}  // namespace
