// The first minutes of play through the real program, headless, as a player meets them:
// leaving a round at once keeps the menu music, the sound button silences the round's alarm
// and still holds at the next start, and mashing the bottom bun earns nothing.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <regex>
#include <string>

#include "Scenario.h"

namespace {

using nlohmann::json;
// Ordered: the dump lists nodes in tree order, which is the order of the card's slots.
using nlohmann::ordered_json;

const std::string toModes =
    "wait 0.5\n"
    "tapnode UIRoot/Camera/MainMenu/PlayBtn\n"
    "wait 0.5\n";
const std::string timerButton = "tapnode UIRoot/Camera/ModeSelection/Modes/TimerBtn\n";

class FirstLoop : public ScenarioTest {
 protected:
  // The Timer is open, and the consent question was answered on an earlier run.
  FirstLoop() {
    Store("TotalDaysCount", 5);
    AnsweredBefore();
  }

  // Plays `script` on the shared save, then dumps the scene; returns the dump.
  json Play(const std::string& script) {
    // A small window and 30 frames a second: the same game in less time.
    const auto run = ScenarioTest::Play(script + "dump " + File("dump.json") + "\n",
                                        {"--headless", "--size", "360x640", "--fps", "30", "--set", kOfflineStudio});
    EXPECT_EQ(run.status, 0) << run.err;
    return ReadDump("dump.json");
  }

  static int Count(const json& sounds, const std::string& clip, const std::string& kind) {
    int count = 0;
    for (const json& sound : sounds) count += sound["clip"] == clip && sound["kind"] == kind;
    return count;
  }
};

TEST_F(FirstLoop, LeavingARoundAtOnceKeepsTheMenuMusic) {
  const json dump = Play(toModes + timerButton + "wait 0.5\nkey Escape\nkey Escape\nwait 1\n" + timerButton +
                         "wait 1\nkey Escape\nkey Escape\nwait 5\n");  // back pauses the round, back again leaves it
  EXPECT_TRUE(dump["nodes"].contains("UIRoot/Camera/ModeSelection"));
  EXPECT_EQ(Count(dump["sounds"], "game_music", "play"), 1) << dump["sounds"].dump(1);
  EXPECT_EQ(Count(dump["sounds"], "", "stop"), 0) << "the music never stopped:\n" << dump["sounds"].dump(1);
}

TEST_F(FirstLoop, AMutedPlayerHearsNoAlarmAndTheNextStartIsStillMuted) {
  Store("TimerModeTimer", 2);
  const json round = Play(toModes +
                          "tapnode UIRoot/Camera/ModeSelection/ButtonBar/MenuBtn\n"
                          "wait 0.5\n"
                          "tapnode UIRoot/Camera/ModeSelection/ButtonBar/SoundBtn\n" +
                          timerButton + "wait 8\n");
  int alarms = 0;
  for (const json& sound : round["sounds"]) {
    if (sound["clip"] != "running_out_of_time") continue;
    alarms += 1;
    EXPECT_EQ(sound["volume"], 0) << sound.dump();
  }
  EXPECT_EQ(alarms, 1) << round["sounds"].dump(1);

  const json next = Play(toModes);
  EXPECT_EQ(next["nodes"]["UIRoot/Camera/ModeSelection/ButtonBar/SoundBtn"]["sprite"], "button_mute");
  for (const json& sound : next["sounds"]) EXPECT_EQ(sound["volume"], 0) << sound.dump();
  EXPECT_EQ(Count(next["sounds"], "game_music", "play"), 1);
}

TEST_F(FirstLoop, MashingTheBottomBunEarnsNothing) {
  GrilloryProcess game({"--headless", "--size", "360x640", "--fps", "30", "--set", kOfflineStudio, "--data-dir",
                        DataDir(), "--script", "-"});
  const std::string buttons = "tapnode UIRoot/Camera/TimerMode/Buttons/";
  std::string mash;
  for (int tap = 0; tap < 40; ++tap) mash += buttons + "1\n";
  game.Send(toModes + timerButton + "wait 5.2\n" + mash);
  const ordered_json mashed = RequestDump<ordered_json>(game, "mashed.json")["nodes"];

  // The order on the card, in slot order, built as it should be.
  static const std::regex slot(R"(UIRoot/Camera/TimerMode/Card/Sets/Set\d+/(burger|drinks)/(\d+)(\[\d+\])?)");
  std::string fillings, adons;
  int pieces = 2;
  bool hasAdons = false;
  for (const auto& [path, entry] : mashed.items()) {
    std::smatch match;
    if (!entry["active"].get<bool>() || !std::regex_match(path, match, slot)) continue;
    if (match[1] == "burger") {
      fillings += buttons + match[2].str() + "\n";
      pieces += 1;
    } else {
      adons += buttons + match[2].str() + "\n";
      hasAdons = true;
    }
  }
  ASSERT_GT(pieces, 2);
  game.Send(buttons + "1\n" + fillings + buttons + "2\n" + adons + "wait 1.2\ndump " + File("served.json") +
            "\nquit\n");
  game.CloseInput();
  ASSERT_EQ(game.Wait(), 0) << game.Errors();
  const int earned = pieces + (hasAdons ? 2 : 0);
  EXPECT_EQ(ReadDump("served.json")["nodes"]["UIRoot/Camera/TimerMode/TopBar/Score"]["text"], std::to_string(earned))
      << "the 40 taps on the bun earned nothing";
}

}  // namespace
