// The game played headless through the real program: it opens on the main menu, whose
// buttons name their click handlers in the dump; play leads to mode selection; the back key
// walks back and, on the main menu, ends the run with what was stored kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "Scenario.h"

namespace {

using nlohmann::json;

class GameScene : public ScenarioTest {
 protected:
  // A later run (the consent question was answered on the first), offline.
  GrilloryProcess::Result Play(const std::string& script) {
    AnsweredBefore();
    return ScenarioTest::Play(script, {"--headless", "--set", kOfflineStudio});
  }
  json Nodes(const std::string& name) const { return ReadDump(name)["nodes"]; }
  // Play from the main menu, then a dump of mode selection into `name`.
  GrilloryProcess::Result PlayToModeSelection(const std::string& name) {
    return Play("wait 0.5\ntapnode UIRoot/Camera/MainMenu/PlayBtn\nwait 0.5\ndump " + File(name) + "\n");
  }

  static json Click(const std::string& method) {
    return json::array({{{"type", "MainMenu_Burger"}, {"method", method}, {"target", "UIRoot/Camera/MainMenu"}}});
  }
};

TEST_F(GameScene, StartPlayBackAndBackAgainEndsTheRun) {
  const auto run = Play(
      "wait 0.5\n"
      "dump " +
      File("menu.json") +
      "\n"
      "tapnode UIRoot/Camera/MainMenu/PlayBtn\n"
      "wait 0.5\n"
      "dump " +
      File("modes.json") +
      "\n"
      "key Escape\n"
      "wait 0.5\n"
      "dump " +
      File("back.json") +
      "\n"
      "key Escape\n"
      "wait 0.5\n"
      "dump " +
      File("never.json") + "\n");
  ASSERT_EQ(run.status, 0) << run.err;

  const json menu = Nodes("menu.json");
  EXPECT_EQ(menu["UIRoot/Camera/MainMenu/PlayBtn"]["collider"]["clicks"], Click("PlayBtnClicked"));
  EXPECT_EQ(menu["UIRoot/Camera/MainMenu/RateUsBtn"]["collider"]["clicks"], Click("RateUsBtnClicked"));
  EXPECT_EQ(menu["UIRoot/Camera/MainMenu/MorefunBtn"]["collider"]["clicks"], Click("MorefunBtnClicked"));
  EXPECT_FALSE(menu.contains("UIRoot/Camera/ModeSelection"));

  const json modes = Nodes("modes.json");
  EXPECT_FALSE(modes.contains("UIRoot/Camera/MainMenu"));
  EXPECT_EQ(modes["UIRoot/Camera/ModeSelection/Modes/TimerBtn"]["collider"]["enabled"], false)
      << "locked on a fresh save";
  EXPECT_EQ(modes["UIRoot/Camera/ModeSelection/Modes/CareerBtn"]["collider"]["enabled"], true);

  const json back = Nodes("back.json");
  EXPECT_TRUE(back.contains("UIRoot/Camera/MainMenu"));
  EXPECT_FALSE(back.contains("UIRoot/Camera/ModeSelection"));
  EXPECT_FALSE(std::filesystem::exists(File("never.json"))) << "the back key on the main menu ended the run";
}

TEST_F(GameScene, FiveCareerDaysSetFromTheCommandLineUnlockTimerAndMaker) {
  Store("TotalDaysCount", 5);
  const auto run = PlayToModeSelection("modes.json");
  ASSERT_EQ(run.status, 0) << run.err;
  const json modes = Nodes("modes.json");
  for (const char* tile : {"TimerBtn", "MakerBtn"})
    EXPECT_EQ(modes[std::string("UIRoot/Camera/ModeSelection/Modes/") + tile]["collider"]["enabled"], true) << tile;
  EXPECT_EQ(modes["UIRoot/Camera/ModeSelection/Modes/LockedArea"]["collider"]["enabled"], false);
}

TEST_F(GameScene, TheMenuMusicPlaysOnceAndEveryButtonClicks) {
  const auto run = PlayToModeSelection("modes.json");
  ASSERT_EQ(run.status, 0) << run.err;
  const json sounds = ReadDump("modes.json")["sounds"];
  int music = 0, clicks = 0;
  for (const json& sound : sounds) {
    music += sound["clip"] == "game_music" && sound["kind"] == "play";
    clicks += sound["clip"] == "button_click" && sound["kind"] == "oneShot";
  }
  EXPECT_EQ(music, 1) << "mode selection does not restart the menu music:\n" << sounds.dump(1);
  EXPECT_EQ(clicks, 1) << sounds.dump(1);
}

}  // namespace
