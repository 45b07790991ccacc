// What the Timer panel and the score board of the shipped scene must hold for the order
// mechanics: every reference set, item buttons named by number, card pictures named by
// item, burger sets ordered by difficulty with placeable add-on counts; and what a player
// reads: a score pulse clear of the "/", board rows that say what they count and numbers
// the confetti never hides.
#include <gtest/gtest.h>

#include "game/play/PlayFixture.h"
#include "game/screens/ScoreBoard.h"
#include "platform/ui/ParticleBurst.h"
#include "platform/ui/TweenScale.h"

namespace {

// Each test loads the shipped scene, pushes one panel, steps a single frame so the panel can
// start, and then reads the component's references, node names and label rectangles directly. No
// order is played: the tests pin the layout that item numbers, add-on slots and the score count
// depend on. The panel has to be pushed before its component is looked up, because the lookup
// result is dereferenced at once.
class TimerSceneTest : public PlayFixture {};

TEST_F(TimerSceneTest, TheTimerPanelHoldsWhatTheOrdersNeed) {
  LoadGame();
  Navigation().PushPanel(GameState::TimerMode);
  Step(1);
  const Gameplay_Burger& timer = Timer();
  for (const Ref<Label>& label :
       {timer.timerLb, timer.targetLb, timer.scoreLb, timer.goalLb, timer.scoreAddLb, timer.expressionLb,
        timer.addedtimeLb, timer.goLb, timer.targetAchievedLb, timer.timeoutLb})
    EXPECT_TRUE(label);
  for (const Ref<Node>& node : {timer.burger, timer.tray, timer.adonsParent, timer.coinParticles,
                                timer.transparentImage, timer.highlightedImage})
    EXPECT_TRUE(node);
  EXPECT_TRUE(timer.itemTxt);
  EXPECT_EQ(timer.scoreLb->text, "0");

  ASSERT_EQ(timer.itemsColliders.size(), 18u);
  // Item numbers start at 1 and the array at 0, so itemsColliders[0] is button "1" and
  // itemsColliders[17] is button "18".
  for (int n = 1; n <= 18; ++n) EXPECT_EQ(timer.itemsColliders[n - 1]->node().name, std::to_string(n));
  ASSERT_EQ(timer.availableItems.size(), 10u);
  // Pictures run from "3" to "12" and the add-ons below from "13" to "18"; with numbers 1 and 2
  // that makes 2 + 10 + 6 = 18, one for each button.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(timer.availableItems[i]->name, std::to_string(i + 3));
  ASSERT_EQ(timer.availableAdons.size(), 6u);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(timer.availableAdons[i]->name, std::to_string(i + 13));
  ASSERT_EQ(timer.ticks.size(), 3u);
  ASSERT_EQ(timer.adonsPositions.size(), 3u);
  // There is no group with three slots, which is why a burger set further down may have 0, 1, 2 or
  // 4 add-ons but not 3.
  const int groupSlots[] = {1, 2, 4};
  for (int g = 0; g < 3; ++g) EXPECT_EQ(timer.adonsPositions[g]->childCount(), groupSlots[g]);

  ASSERT_GE(timer.burgerSets.size(), 20u);
  int lastPieces = 0;
  for (std::size_t i = 0; i < timer.burgerSets.size(); ++i) {
    SCOPED_TRACE(i);
    const Node& set = *timer.burgerSets[i];
    EXPECT_FALSE(set.activeSelf());
    // Asserted rather than expected, since the lines below dereference these children.
    ASSERT_TRUE(set.FindChild("1") && set.FindChild("2") && set.FindChild("burger") && set.FindChild("drinks"));
    const int fillings = set.FindChild("burger")->childCount();
    const int adons = set.FindChild("drinks")->childCount();
    EXPECT_GE(fillings, 1);
    EXPECT_TRUE(adons == 0 || adons == 1 || adons == 2 || adons == 4);
    if (i < 4) {
      EXPECT_EQ(adons, 0) << "the career's first days ask for no add-ons";
    }
    // Equal counts may follow each other, but a set of 3 pieces followed by one of 2 fails.
    // Children "1" and "2" are in every set, so leaving them out of the sum does not change the
    // order.
    EXPECT_GE(fillings + adons, lastPieces) << "ordered by difficulty";
    lastPieces = fillings + adons;
  }
}

TEST_F(TimerSceneTest, TheScoreBoardHoldsItsLabelsAndHiddenResults) {
  LoadGame();
  Manager().currTargetTimerMode = 1;  // a lost round: nothing stored changes
  Navigation().PushPanel(GameState::ScoreBoard);
  // One frame only, so the count is still under way when the results are checked.
  Step(1);
  const ScoreBoard& board = *scene->FindObjectOfType<ScoreBoard>();
  for (const Ref<Label>& label : {board.trayCountLb, board.burgerCountLb, board.adonsCountLb, board.cashLb,
                                  board.moneyLb, board.coinsLb, board.targetLb})
    EXPECT_TRUE(label);
  for (const Ref<Node>& result : {board.goodjobTxt, board.newrecordTxt, board.replayBtn, board.continueBtn, board.tick,
                                  board.cross, board.conffetiParticle}) {
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->activeSelf()) << result->name << " is shown only at the end of the count";
  }
}

TEST_F(TimerSceneTest, TheScorePulseStaysClearOfTheSlash) {
  LoadGame();
  Navigation().PushPanel(GameState::TimerMode);
  Step(1);
  Label& score = *Timer().scoreLb;
  const Label& slash = *scene->FindPath(std::string(timerPath) + "/TopBar/Slash")->GetComponent<Label>();
  const TweenScale& pulse = *score.node().GetComponent<TweenScale>();
  // No frame is stepped after the text and scale are written, so neither the panel nor the tween
  // can change them before the rectangles are compared.
  score.text = "999";
  score.node().localScale = pulse.from;  // the pulse at its largest
  EXPECT_LT(score.WorldRect().xMax, slash.WorldRect().xMin);
}

TEST_F(TimerSceneTest, TheBoardsRowsSayWhatTheyCountAndTheConfettiHidesNoNumber) {
  LoadGame();
  Navigation().PushPanel(GameState::ScoreBoard);
  Step(1);
  const ScoreBoard& board = *scene->FindObjectOfType<ScoreBoard>();
  // The caption is a sibling of its row: the suffix is added without a slash, so a row "Cash"
  // would have its caption at "CashCaption" under the same parent.
  const auto caption = [&](const Ref<Label>& row) {
    return scene->FindPath(row->node().Path() + "Caption")->GetComponent<Label>()->text;
  };
  EXPECT_EQ(caption(board.burgerCountLb), "Bun finish") << "orders finished with the top bun";
  EXPECT_EQ(caption(board.adonsCountLb), "Add-on finish") << "orders finished with an add-on";
  const int confetti = board.conffetiParticle->GetComponent<ParticleBurst>()->depth;
  // A higher depth is drawn later, and the comparison is strict, so a number sharing the
  // confetti's depth fails.
  for (const Ref<Label>& number : {board.trayCountLb, board.burgerCountLb, board.adonsCountLb, board.cashLb,
                                   board.coinsLb, board.moneyLb, board.targetLb})
    EXPECT_LT(confetti, number->depth) << number->node().name << " is drawn over the confetti";
}

}  // namespace
