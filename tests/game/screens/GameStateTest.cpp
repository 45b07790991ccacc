// The screens' states: the values the panels and the navigation keep, the names the log
// prints and the names a scene file binds, all from the one list.
#include "game/screens/GameState.h"

#include <gtest/gtest.h>

#include "game/screens/BasePanel.h"
#include "platform/ui/UITestScene.h"

namespace {

// Checks the state enum against one table of expected pairs. Each row is taken through three
// paths: its numeric value, the text made for the log, and binding the name onto a panel's state
// field. A second test feeds in a name and numbers outside the list.
struct Case {
  GameState state;
  int value;
  const char* name;
};
constexpr Case kStates[] = {
    {GameState::MainMenu, 0, "MainMenu"},           {GameState::ModeSelection, 1, "ModeSelection"},
    {GameState::CalenderScene, 2, "CalenderScene"}, {GameState::CareerMode, 3, "CareerMode"},
    {GameState::TimerMode, 4, "TimerMode"},         {GameState::MakerMode, 5, "MakerMode"},
    {GameState::ScoreBoard, 6, "ScoreBoard"},       {GameState::ItemUnlocked, 7, "ItemUnlocked"},
    {GameState::BurgerEating, 8, "BurgerEating"},
};

using GameStateTest = UITestScene;

TEST_F(GameStateTest, EachStateKeepsItsValueAndIsNamedAlikeInTheLogAndTheSceneFile) {
  auto* panel = Make("Panel")->AddComponent<BasePanel>();
  for (const Case& c : kStates) {
    EXPECT_EQ(static_cast<int>(c.state), c.value) << c.name;
    EXPECT_EQ(GameStateName(c.state), c.name);
    // The field starts on a different state, so a bind that returns no error but writes nothing
    // still fails. ScoreBoard serves as that state, except in its own row.
    panel->state = GameState::ScoreBoard == c.state ? GameState::MainMenu : GameState::ScoreBoard;
    ASSERT_EQ(BindField(*panel, "state", c.name), "") << c.name;
    EXPECT_EQ(panel->state, c.state) << c.name;
  }
  // A state added to the name list but not to the table makes the sizes differ.
  EXPECT_EQ(std::size(kStates), kGameStateNames.size()) << "a state without a case here";
}

TEST_F(GameStateTest, AnUnknownNameListsTheStatesAndAnUnknownValueIsNamedByItsNumber) {
  auto* panel = Make("Panel")->AddComponent<BasePanel>();
  panel->state = GameState::TimerMode;
  // "Timer" is only the start of "TimerMode", so a partial match must be refused.
  const std::string error = BindField(*panel, "state", "Timer");
  EXPECT_NE(error.find("\"MainMenu\", \"ModeSelection\""), std::string::npos) << error;
  EXPECT_NE(error.find("\"ItemUnlocked\""), std::string::npos) << error;
  EXPECT_EQ(panel->state, GameState::TimerMode) << "a refused name leaves the field alone";
  EXPECT_EQ(GameStateName(static_cast<GameState>(9)), "GameState(9)");
  EXPECT_EQ(GameStateName(static_cast<GameState>(-1)), "GameState(-1)");
}

}  // namespace
