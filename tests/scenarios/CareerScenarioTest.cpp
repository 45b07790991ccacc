// The career played through the real program, headless, from a fresh data directory as a
// player would: mode selection, the calendar of each day, the item-unlocked screen, career
// days served order by order off the card in scene dumps, the score board, and after the
// fourth won day mode selection with Timer and Maker open; a lost day replayed; and two
// thumbs that overlap serving whole orders.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "Scenario.h"

namespace {

// Ordered: the dump lists nodes in tree order, which is the order of the card's slots.
using json = nlohmann::ordered_json;

const std::string camera = "UIRoot/Camera/";
const std::string calendar = camera + "CalenderScene";
const std::string january = calendar + "/Months/January/days/";
const std::string career = camera + "CareerMode";
const std::string board = camera + "ScoreBoard";

class CareerScenario : public ScenarioTest {
 protected:
  // A tiny window at 10 frames a second (the longest frame the clock takes whole) keeps the
  // minute-long days quick to play; offline.
  GrilloryProcess Start() {
    return GrilloryProcess({"--headless", "--size", "90x160", "--fps", "10", "--data-dir", DataDir(), "--set",
                            kOfflineStudio, "--script", "-"});
  }

  // Opens the career from the main menu; a first run asks for consent before anything else,
  // and the player answers it.
  static void OpenCareer(GrilloryProcess& game, bool firstRun) {
    if (firstRun) game.Send("wait 0.5\ntapnode ZDUtilities/ZDConsentPopUpPortrait/Yes\n");
    game.Send(
        "wait 0.5\n"
        "tapnode " +
        camera +
        "MainMenu/PlayBtn\n"
        "wait 0.5\n"
        "tapnode " +
        camera +
        "ModeSelection/Modes/CareerBtn\n"
        "wait 0.5\n");
  }

  json Dump(GrilloryProcess& game) { return RequestDump<json>(game, "state.json")["nodes"]; }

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

  // The framebuffer pixel (90 x 160, a reference unit is 1/8 pixel) at the centre of the
  // collider of the node at `path`, as "X Y".
  static std::string PixelOf(const json& nodes, const std::string& path) {
    const json& rect = nodes[path]["collider"]["rect"];
    const double x = (rect[0].get<double>() + rect[2].get<double>()) / 2 / 8 + 45;
    const double y = 80 - (rect[1].get<double>() + rect[3].get<double>()) / 2 / 8;
    return std::to_string(x) + " " + std::to_string(y);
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
};

TEST_F(CareerScenario, FourWonDaysFromAFreshStoreOpenTimerAndMaker) {
  GrilloryProcess game = Start();
  OpenCareer(game, true);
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
    const json start = Dump(game);
    ASSERT_TRUE(start.contains(career));
    EXPECT_EQ(start[career + "/Day"]["text"], "Day  " + std::to_string(day));
    EXPECT_EQ(start[career + "/TopBar/Goal"]["text"], "Goal: " + std::to_string(target) + "M");
    EXPECT_EQ(start[career + "/Buttons/1/hand"]["active"], day <= 2) << "the hand shows on days 1 and 2";
    EXPECT_EQ(start[career + "/Buttons/6"]["active"], day >= 3) << "the tomato is unlocked after day 2";
    EXPECT_EQ(start[career + "/Buttons/13"]["active"], day >= 2) << "the fries are unlocked after day 1";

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

  const auto stored = GrilloryProcess::Run({"--data-dir", DataDir(), "prefs", "list"});
  for (const char* value : {"TotalDaysCount=5\n", "CurrentDayIndex=5\n", "UnlockItemIndex=3\n", "CareerModeTarget=38\n",
                            "1_grillory_adon=\"False\"\n", "2_grillory_adon=\"True\"\n", "5_grillory_item=\"False\"\n"})
    EXPECT_NE(stored.out.find(value), std::string::npos) << value << stored.out;
}

TEST_F(CareerScenario, ALostDayChangesNoProgressAndReplayGivesAFreshDay) {
  AnsweredBefore();
  Store("CareerModeTimer", 3);
  GrilloryProcess game = Start();
  OpenCareer(game, false);
  game.Send("tapnode " + january +
            "1\n"
            "wait " +
            std::to_string(2 + 3 + 1 + 2.5 + 3 + 0.5) + "\n");
  const json lost = Dump(game);
  ASSERT_TRUE(lost.contains(board));
  EXPECT_TRUE(lost[board + "/Replay"]["active"].get<bool>());
  EXPECT_FALSE(lost[board + "/Continue"]["active"].get<bool>());

  game.Send("tapnode " + board + "/Replay\nwait 2.1\n");
  const json replay = Dump(game);
  ASSERT_TRUE(replay.contains(career));
  EXPECT_EQ(replay[career + "/Day"]["text"], "Day  1");
  EXPECT_EQ(replay[career + "/TopBar/Goal"]["text"], "Goal: 30M");
  EXPECT_EQ(replay[career + "/TopBar/Score"]["text"], "0");
  EXPECT_EQ(replay[career + "/TopBar/Timer"]["text"], "00:03");
  EXPECT_TRUE(replay[career + "/Buttons/1/hand"]["active"].get<bool>());
  game.Send("quit\n");
  game.CloseInput();
  ASSERT_EQ(game.Wait(), 0) << game.Errors();

  const auto stored = GrilloryProcess::Run({"--data-dir", DataDir(), "prefs", "list"});
  for (const char* value :
       {"TotalDaysCount=1\n", "CurrentDayIndex=1\n", "CareerModeTarget=30\n", "1_grillory_adon=\"True\"\n"})
    EXPECT_NE(stored.out.find(value), std::string::npos) << value << stored.out;
}

TEST_F(CareerScenario, TheCalendarOfDayIndexEightLeavesTheDayOffClosed) {
  AnsweredBefore();
  Store("CurrentDayIndex", 8);
  Store("TotalDaysCount", 7);
  GrilloryProcess game = Start();
  OpenCareer(game, false);
  const json nodes = Dump(game);
  ExpectCalendar(nodes, 7, 8, 30);
  EXPECT_FALSE(nodes[january + "7"]["active"].get<bool>());
  EXPECT_TRUE(nodes[calendar + "/Months/January/closed/7"]["active"].get<bool>()) << "the day off shows closed";
  game.Send("quit\n");
  game.CloseInput();
  EXPECT_EQ(game.Wait(), 0) << game.Errors();
}

// Thumb B touches before thumb A lifts, for every two items of the order in turn; the item
// whose finger lifts first is placed first, so the earlier item goes under that finger.
TEST_F(CareerScenario, TwoThumbsThatOverlapServeWholeOrdersInEitherOrderOfLifting) {
  AnsweredBefore();
  GrilloryProcess game = Start();
  OpenCareer(game, false);
  game.Send("tapnode " + january + "1\nwait 0.5\nwait 1.6\n");
  int score = 0;
  for (const bool firstLiftsFirst : {true, false}) {
    SCOPED_TRACE(firstLiftsFirst ? "A down, B down, A up, B up" : "A down, B down, B up, A up");
    const json nodes = Dump(game);
    ASSERT_TRUE(nodes.contains(career));
    const std::vector<std::string> taps = OrderTaps(nodes);
    std::string script;
    for (std::size_t i = 0; i < taps.size(); i += 2) {
      const std::string earlier = PixelOf(nodes, career + "/Buttons/" + taps[i]);
      if (i + 1 == taps.size()) {
        script += "finger down 0 " + earlier + "\nfinger up 0 " + earlier + "\n";
        break;
      }
      const std::string later = PixelOf(nodes, career + "/Buttons/" + taps[i + 1]);
      if (firstLiftsFirst)
        script += "finger down 0 " + earlier + "\nfinger down 1 " + later + "\nfinger up 0 " + earlier +
                  "\nfinger up 1 " + later + "\n";
      else
        script += "finger down 0 " + later + "\nfinger down 1 " + earlier + "\nfinger up 1 " + earlier +
                  "\nfinger up 0 " + later + "\n";
    }
    game.Send(script + "wait 1.5\n");
    score += static_cast<int>(taps.size()) + (taps.back() == "2" ? 0 : 2);
    EXPECT_EQ(Dump(game)[career + "/TopBar/Score"]["text"], std::to_string(score)) << "the whole order was served";
  }
  game.Send("quit\n");
  game.CloseInput();
  EXPECT_EQ(game.Wait(), 0) << game.Errors();
}

// Seconds left on the career day's clock ("00:52" -> 52).
int ClockSeconds(const json& nodes) {
  const std::string clock = nodes[career + "/TopBar/Timer"]["text"];
  return std::stoi(clock.substr(0, 2)) * 60 + std::stoi(clock.substr(3, 2));
}

TEST_F(CareerScenario, TwentySecondsAwayCostTheDayNothingAndThePauseScreenWaitsForResume) {
  AnsweredBefore();
  GrilloryProcess game = Start();
  OpenCareer(game, false);
  game.Send("tapnode " + january + "1\nwait 0.5\nwait 1.6\nwait 3\n");
  const json before = RequestDump<json>(game, "before.json");
  ASSERT_TRUE(before["nodes"].contains(career));
  EXPECT_FALSE(before["nodes"]["PauseScreen/Screen"]["active"].get<bool>());

  game.Send("away 20\n");
  const json back = RequestDump<json>(game, "back.json");
  EXPECT_EQ(ClockSeconds(back["nodes"]), ClockSeconds(before["nodes"])) << "the day's clock stood still";
  EXPECT_EQ(back["time"], before["time"]) << "no game time passed at all";
  EXPECT_TRUE(back["nodes"]["PauseScreen/Screen"]["active"].get<bool>()) << "the pause screen stands over the day";
  EXPECT_TRUE(back["audioPaused"].get<bool>());

  game.Send("wait 5\n");
  EXPECT_EQ(ClockSeconds(Dump(game)), ClockSeconds(before["nodes"])) << "the pause screen holds the day";
  game.Send("tapnode PauseScreen/Screen/Resume\nwait 2\n");
  const json resumed = RequestDump<json>(game, "resumed.json");
  EXPECT_FALSE(resumed["nodes"]["PauseScreen/Screen"]["active"].get<bool>());
  EXPECT_FALSE(resumed["audioPaused"].get<bool>()) << "the sound comes back with Resume";
  EXPECT_EQ(ClockSeconds(resumed["nodes"]), ClockSeconds(before["nodes"]) - 2) << "the day goes on";
  game.Send("quit\n");
  game.CloseInput();
  EXPECT_EQ(game.Wait(), 0) << game.Errors();
}

}  // namespace
