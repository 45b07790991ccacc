// The main menu on the shipped game scene: it starts the music once, play leads to mode
// selection, and the store buttons open their addresses, each after a click sound.
#include "game/screens/MainMenu_Burger.h"

#include <gtest/gtest.h>

#include "GameSceneFixture.h"

namespace {

class MainMenuScreen : public GameSceneFixture {};

TEST_F(MainMenuScreen, OpensWithTheMusicAndPlayLeadsToModeSelection) {
  StartGame();
  Frames(2);
  EXPECT_EQ(navigation().navigationStack, std::vector<GameState>{GameState::MainMenu});
  EXPECT_EQ(recorder.CountPlays("game_music"), 1);
  Tap("MainMenu/PlayBtn");
  EXPECT_EQ(navigation().NavigationStackPeek(), GameState::ModeSelection);
  EXPECT_EQ(recorder.CountPlays("button_click"), 1);
  EXPECT_EQ(recorder.CountPlays("game_music"), 1) << "moving between menus does not restart the music";
  Frames(1);
  EXPECT_EQ(Screen("MainMenu"), nullptr) << "the main menu's copy is gone";
}

TEST_F(MainMenuScreen, StoreButtonsOpenTheirAddresses) {
  StartGame();
  Frames(2);
  for (const auto& [button, url] :
       {std::pair{"MainMenu/RateUsBtn", "OpenURL market://details?id=com.wexlygames.grillory"},
        std::pair{"MainMenu/MorefunBtn", "OpenURL market://search?q=pub:Wexly+Games+Studio"}}) {
    const int clicks = recorder.CountPlays("button_click");
    Tap(button);
    EXPECT_TRUE(log.Contains(LogLevel::Info, url)) << button;
    EXPECT_EQ(recorder.CountPlays("button_click"), clicks + 1) << button;
  }
  EXPECT_EQ(navigation().NavigationStackPeek(), GameState::MainMenu);
}

}  // namespace
