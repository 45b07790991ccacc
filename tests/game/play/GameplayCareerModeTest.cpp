// The career day on the shipped scene: the day-1 set-up with only the first three fillings
// unlocked, the sets the difficulty allows, the hand hint of the first two days, and a day
// that runs its full length whatever the score.
#include "game/play/GameplayCareerMode.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/play/PlayFixture.h"

namespace {

class CareerDayTest : public PlayFixture {
 protected:
  static constexpr const char* careerPath = "UIRoot/Camera/CareerMode";

  // A fresh career day, run until its first order is on the card.
  GameplayCareerMode& StartDay(double seconds = 2.05) {
    Navigation().PushPanel(GameState::CareerMode);
    Run(seconds);
    return Day();
  }
  GameplayCareerMode& Day() { return *scene->FindObjectOfType<GameplayCareerMode>(); }
  Node& CareerButton(int item) {
    return *scene->FindPath(std::string(careerPath) + "/Buttons/" + std::to_string(item));
  }
  // A tap as the input router delivers it: a disabled collider is not hit.
  void Press(int item) {
    BoxCollider& collider = *CareerButton(item).GetComponent<BoxCollider>();
    if (collider.enabled()) collider.Click();
  }
  // The ingredient buttons whose hand shows.
  std::set<int> Hands() {
    std::set<int> shown;
    for (int item = 1; item <= 12; ++item)
      if (CareerButton(item).FindChild("hand")->activeSelf()) shown.insert(item);
    return shown;
  }
  // Serves the order on show with all its taps; it is scored a second later, and the next
  // order takes taps once the tray is back.
  void ServeOrder(GameplayCareerMode& day) {
    const std::vector<int> items = day.itemsInOption;
    const std::vector<int> adons = day.adonsInOption;
    for (int item : items) Press(item);
    for (int adon : adons) Press(adon);
    Run(1.5);
  }
};

TEST_F(CareerDayTest, TheCareerPanelHoldsWhatTheDayNeeds) {
  LoadGame();
  Navigation().PushPanel(GameState::CareerMode);
  Step(1);
  const GameplayCareerMode& day = Day();
  for (const Ref<Label>& label : {day.timerLb, day.targetLb, day.scoreLb, day.goalLb, day.scoreAddLb, day.expressionLb,
                                  day.dayLb, day.endServiceLb})
    EXPECT_TRUE(label);
  for (const Ref<Node>& node :
       {day.burger, day.tray, day.adonsParent, day.coinParticles, day.transparentImage, day.highlightImage})
    EXPECT_TRUE(node);
  EXPECT_EQ(day.scoreLb->text, "0");
  EXPECT_FALSE(day.endServiceLb->node().activeSelf());
  ASSERT_EQ(day.itemsColliders.size(), 18u);
  ASSERT_EQ(day.burgerItems.size(), 10u);
  ASSERT_EQ(day.adonsItems.size(), 6u);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(day.burgerItems[i]->name, std::to_string(i + 3));
  for (int i = 0; i < 6; ++i) EXPECT_EQ(day.adonsItems[i]->name, std::to_string(i + 13));
  for (int n = 1; n <= 12; ++n) {
    const Node* hand = day.itemsColliders[n - 1]->node().FindChild("hand");
    ASSERT_TRUE(hand) << "ingredient " << n << " has a hand";
    EXPECT_FALSE(hand->activeSelf());
  }
  EXPECT_GE(static_cast<int>(day.burgerSets.size()), Manager().levelDifficultySets.at(DifficultyLevel::AdvancedLevel))
      << "every difficulty finds its sets";
}

TEST_F(CareerDayTest, DayOneShowsItsGoalAndPlaysWithTheFirstThreeFillingsOnly) {
  LoadGame();
  Navigation().PushPanel(GameState::CareerMode);
  Step(1);
  GameplayCareerMode& day = Day();
  EXPECT_EQ(Manager().gameMode, GameMode::CareerMode);
  EXPECT_EQ(Manager().currTargetTimerMode, 30);
  EXPECT_EQ(day.dayLb->text, "Day  1");
  EXPECT_EQ(day.goalLb->text, "Goal: 30M");
  EXPECT_EQ(day.targetLb->text, "30");
  EXPECT_EQ(day.timerLb->text, "01:00");
  EXPECT_EQ(day.availableItemsCount, 3);
  EXPECT_EQ(day.availableAdonsCount, 0);
  for (int item = 1; item <= 18; ++item) EXPECT_EQ(CareerButton(item).activeSelf(), item <= 5) << "button " << item;
  EXPECT_TRUE(CareerButton(1).GetComponent<BoxCollider>()->enabled()) << "buttons are never disabled at the start";
  EXPECT_TRUE(Hands().empty());

  Run(1.9);
  EXPECT_TRUE(day.itemsInOption.empty()) << "the first order comes after two seconds";
  Run(0.15);
  EXPECT_EQ(Hands(), std::set<int>{1});
  // With a pool of three, the no-repeat draw gives the slots pictures 0, 1, 2 in turn.
  for (int order = 0; order < 8; ++order) {
    SCOPED_TRACE("order " + std::to_string(order));
    ASSERT_GE(day.itemsInOption.size(), 3u);
    EXPECT_EQ(day.itemsInOption.front(), 1);
    EXPECT_EQ(day.itemsInOption.back(), 2);
    for (std::size_t k = 1; k + 1 < day.itemsInOption.size(); ++k)
      EXPECT_EQ(day.itemsInOption[k], 3 + static_cast<int>(k - 1) % 3);
    EXPECT_TRUE(day.adonsInOption.empty());
    EXPECT_LT(day.currentOption, 4);
    ServeOrder(day);
  }
  EXPECT_EQ(Manager().numOfTrays, 8);
}

TEST_F(CareerDayTest, OrdersComeFromTheFirstSetsTheDifficultyAllows) {
  struct Case {
    int day;
    int sets;
  };
  for (const Case& c : {Case{1, 4}, Case{7, 11}, Case{15, 16}, Case{25, 19}}) {
    SCOPED_TRACE("day " + std::to_string(c.day));
    NewRun();
    for (int i = 4; i <= 10; ++i) PlayerPrefs::SetString(std::to_string(i) + "_grillory_item", "False");
    for (int i = 1; i <= 6; ++i) PlayerPrefs::SetString(std::to_string(i) + "_grillory_adon", "False");
    LoadGame({{"TotalDaysCount", c.day}});
    GameplayCareerMode& day = StartDay();
    std::set<int> drawn;
    for (int i = 0; i < 300; ++i) {
      day.ShowNextOption();
      drawn.insert(day.currentOption);
    }
    EXPECT_EQ(static_cast<int>(drawn.size()), c.sets);
    EXPECT_EQ(*drawn.rbegin(), c.sets - 1);
  }
}

// The scene's burger sets against the unlock days and the difficulty: whatever set a day may
// draw finds an add-on for each add-on slot and the three fillings the no-repeat draw needs.
TEST_F(CareerDayTest, EverySetADayMayDrawFindsItsItemsUnlocked) {
  LoadGame();
  Navigation().PushPanel(GameState::CareerMode);
  Step(1);
  const GameplayCareerMode& panel = Day();
  const GameManager& manager = Manager();
  int unlocked = 0;
  int fillings = 3;
  int adons = 0;
  for (int day = 1; day <= 60; ++day) {
    SCOPED_TRACE("day " + std::to_string(day));
    // A won day unlocks at most one entry, once the day count exceeds the entry's days.
    if (day > 1 && unlocked < static_cast<int>(manager.numOfDaysToUnlockItems.size()) &&
        manager.numOfDaysToUnlockItems[unlocked] < day) {
      (manager.itemsToUnlock.at(unlocked)->itemName == "grillory_adon" ? adons : fillings) += 1;
      unlocked += 1;
    }
    const int sets = manager.levelDifficultySets.at(manager.DifficultyForDays(day));
    ASSERT_LE(sets, static_cast<int>(panel.burgerSets.size()));
    for (int set = 0; set < sets; ++set) {
      const Node& layout = *panel.burgerSets[set];
      EXPECT_TRUE(layout.FindChild("drinks")->childCount() == 0 || adons >= 1) << "set " << set;
      EXPECT_TRUE(layout.FindChild("burger")->childCount() == 0 || fillings >= 3) << "set " << set;
    }
  }
  EXPECT_EQ(unlocked, 13) << "the career unlocks everything";
}

TEST_F(CareerDayTest, TheHandPointsAtTheNextIngredientOnly) {
  struct Case {
    const char* name;
    std::vector<int> taps;
    std::set<int> hands;
  };
  const Case cases[] = {
      {"a new order", {}, {1}},
      {"a correct tap", {1}, {3}},
      {"two correct taps", {1, 3}, {4}},
      {"a wrong ingredient", {1, 5}, {1}},
      {"a wrong add-on in the middle of the burger", {1, 3, 14}, {1}},
      {"the top bun with an add-on still expected", {1, 3, 4, 2}, {}},
      {"an ingredient after the top bun", {1, 3, 4, 2, 3}, {1}},
      {"a correct add-on", {1, 13}, {3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewRun();
    LoadGame();
    PlayerPrefs::SetString("1_grillory_adon", "False");
    PlayerPrefs::SetString("2_grillory_adon", "False");
    GameplayCareerMode& day = StartDay();
    SetOrder(day, {1, 3, 4, 2}, {13});
    day.PressedWrongOption();  // armed as a mistake re-arms an order
    Run(0.3);
    for (int tap : c.taps) Press(tap);
    EXPECT_EQ(Hands(), c.hands);
  }
}

TEST_F(CareerDayTest, FromDayThreeNoHandShows) {
  LoadGame({{"TotalDaysCount", 3}});
  GameplayCareerMode& day = StartDay();
  EXPECT_FALSE(day.isHandVisible);
  EXPECT_TRUE(Hands().empty());
  Press(3);  // a mistake re-arms the order
  Press(1);
  EXPECT_TRUE(Hands().empty());
  ServeOrder(day);
  EXPECT_TRUE(Hands().empty());
}

TEST_F(CareerDayTest, TheDayRunsItsFullLengthAndClosesOnTheScore) {
  struct Case {
    int target;
    const char* expression;
  };
  for (const Case& c : {Case{3, "Impressive"}, Case{500, "Oops..\n\nSo Close"}}) {
    SCOPED_TRACE(c.target);
    NewRun();
    LoadGame({{"CareerModeTarget", c.target}, {"CareerModeTimer", 10}});
    GameplayCareerMode& day = StartDay();
    ServeOrder(day);
    ASSERT_GE(day.RoundScore(), 3);
    EXPECT_FALSE(day.roundEnded()) << "reaching the target does not end the day";
    EXPECT_EQ(day.timerLb->text, "00:09") << "served orders add no time";
    Run(9);
    EXPECT_EQ(day.timerLb->text, "00:00");
    EXPECT_FALSE(day.endServiceLb->node().activeSelf());
    Run(1);
    EXPECT_TRUE(day.endServiceLb->node().activeSelf());
    EXPECT_TRUE(day.expressionLb->node().activeSelf());
    EXPECT_EQ(day.expressionLb->text, c.expression);
    const int score = day.RoundScore();
    Run(2.55);
    EXPECT_EQ(Navigation().NavigationStackPeek(), GameState::ScoreBoard);
    EXPECT_EQ(Manager().currScoreTimerMode, score);
  }
}

}  // namespace
