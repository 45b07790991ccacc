// The Timer round on the shipped scene: set-up and ready count, the countdown and its
// warning, the time bonus edges, the two ends of a round, the latch on the hand-over and
// the one story the closing tells.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/play/PlayFixture.h"
#include "platform/ui/TweenAlpha.h"

namespace {

// The tests drive the round through simulated time: they store settings, start the round, advance
// it with Run and then read labels, colliders, sounds and the navigation stack. The panel adds to
// the number held as text in scoreLb, so a test can write that label to put the player just short
// of a target.
class TimerRoundTest : public PlayFixture {
 protected:
  const Color red{1, 0, 0, 1};

  AudioSource& Alarm() { return *SoundManager::Instance()->inGameLoopAudioSource; }
  // Counts through the whole stack, because a look at its top alone would be the same after one
  // hand-over or two.
  int ScoreBoards() {
    const std::vector<GameState>& stack = Navigation().navigationStack;
    return static_cast<int>(std::count(stack.begin(), stack.end(), GameState::ScoreBoard));
  }
  // Serves an order worth `points` at once, as its last tap would, and scores it a second later.
  void Serve(Gameplay_Burger& timer, int points) {
    SetOrder(timer, {1, 2}, {});
    TapAll({1, 2});
    // Replaces the points the two buns earned. This has to happen after the taps and before the
    // order is scored, and the 1.05 seconds that follow just pass that one-second delay.
    timer.currScoreValue = points;
    Run(1.05);
  }
};

TEST(TimerFormat, MinutesAndSecondsTwoDigitsEach) {
  const std::pair<int, const char*> cases[] = {
      {0, "00:00"}, {9, "00:09"}, {40, "00:40"}, {75, "01:15"}, {600, "10:00"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(OrderPanel::FormatTime(seconds), text);
}

TEST_F(TimerRoundTest, SetUpReadsTheStoredTargetAndTimeAndCountsInTheRound) {
  LoadGame({{"TimerModeTarget", 60}, {"TimerModeTimer", 75}});
  // Leaves 9 in all three counters, as after an earlier round, so the zero sum below shows that
  // opening the panel resets them.
  Manager().numOfTrays = Manager().numOfburgers = Manager().currScoreTimerMode = 9;
  Navigation().PushPanel(GameState::TimerMode);
  Step(1);
  Gameplay_Burger& timer = Timer();
  EXPECT_EQ(Manager().gameMode, GameMode::TimerMode);
  EXPECT_EQ(Manager().currTargetTimerMode, 60);
  EXPECT_EQ(Manager().numOfTrays + Manager().numOfburgers + Manager().currScoreTimerMode, 0);
  EXPECT_EQ(timer.timerLb->text, "01:15");
  EXPECT_EQ(timer.targetLb->text, "60");
  EXPECT_EQ(timer.goalLb->text, "Goal: 60M");
  EXPECT_FALSE(Button(1).GetComponent<BoxCollider>()->enabled());

  const std::pair<double, const char*> count[] = {{2.05, "3"}, {3.05, "2"}, {4.05, "1"}};
  const double start = Time::time();
  for (const auto& [at, text] : count) {
    // The times in the table count from the first step, while Run takes a duration, so the time
    // already passed is subtracted: 2.05 seconds at first, then about one second for each further
    // digit.
    Run(at - (Time::time() - start));
    EXPECT_TRUE(timer.goLb->node().activeSelf());
    EXPECT_EQ(timer.goLb->text, text);
  }
  EXPECT_TRUE(timer.itemsInOption.empty()) << "no order during the ready count";
  Run(1);
  EXPECT_EQ(timer.goLb->text, "GO!");
  EXPECT_TRUE(Button(1).GetComponent<BoxCollider>()->enabled());
  EXPECT_EQ(timer.itemsInOption.front(), 1);
  // No tap has come yet, so the items still expected equal the full copy of the order.
  EXPECT_EQ(timer.itemsInOption, timer.itemsInOptionMirror);
}

TEST_F(TimerRoundTest, TheCountdownWarnsFromNineSecondsAndEndsOneSecondAfterZero) {
  LoadGame({{"TimerModeTimer", 40}});
  Gameplay_Burger& timer = StartTimerRound(5.05);  // the first order came 1/64 s after "GO!"
  EXPECT_EQ(timer.timerLb->text, "00:40");
  Run(1);
  EXPECT_EQ(timer.timerLb->text, "00:39");
  // 40 - 1 - 29 leaves 10, the last value without the warning; one more second gives 9 and starts
  // it.
  Run(29);
  EXPECT_EQ(timer.timerLb->text, "00:10");
  EXPECT_EQ(timer.timerLb->color, Color::White());
  EXPECT_FALSE(Alarm().isPlaying());
  Run(1);
  EXPECT_EQ(timer.timerLb->text, "00:09");
  EXPECT_EQ(timer.timerLb->color, red);
  EXPECT_TRUE(Alarm().isPlaying());
  Run(9);
  EXPECT_EQ(timer.timerLb->text, "00:00");
  EXPECT_FALSE(timer.timeoutLb->node().activeSelf());
  EXPECT_EQ(Plays("running_out_of_time"), 1) << "the alarm loop starts once";
  // Zero is still shown for a full second, so a clock of 40 ends the round after 41 seconds of
  // countdown.
  Run(1);
  EXPECT_TRUE(timer.timeoutLb->node().activeSelf());
  EXPECT_EQ(timer.expressionLb->text, "Oops..\nSo Close");
  EXPECT_FALSE(Alarm().isPlaying());
  EXPECT_EQ(Plays("timeout"), 1);
}

TEST_F(TimerRoundTest, ATimeBonusAboveTenSecondsEndsTheWarning) {
  struct Case {
    int left;
    int points;
    bool calm;
  };
  // The limit is strict: 6 + 5 = 11 turns the warning off, while 5 + 5 and 6 + 4 both stop at 10
  // and keep it.
  for (const Case& c : {Case{6, 5, true}, Case{5, 5, false}, Case{6, 4, false}}) {
    SCOPED_TRACE(c.left + c.points);
    NewRun();
    LoadGame({{"TimerModeTimer", 8}});
    Gameplay_Burger& timer = StartTimerRound();
    Run(1.5);
    ASSERT_TRUE(Alarm().isPlaying());
    timer.currCountdownValue = c.left;
    timer.currScoreValue = c.points;
    // Called directly, it pays the points as seconds without an order being served, so the sum
    // depends only on the two values set above.
    timer.ShowNextOption();
    EXPECT_EQ(timer.currCountdownValue, c.left + c.points);
    EXPECT_EQ(timer.addedtimeLb->text, "+" + std::to_string(c.points));
    EXPECT_EQ(timer.timerLb->color, c.calm ? Color::White() : red);
    EXPECT_EQ(Alarm().isPlaying(), !c.calm);
  }
}

TEST_F(TimerRoundTest, AnOrderThatReachesTheTargetEndsTheRoundAndHandsTheScoreOver) {
  LoadGame({{"TimerModeTarget", 50}});
  Gameplay_Burger& timer = StartTimerRound();
  timer.scoreLb->text = "45";
  Serve(timer, 5);
  EXPECT_TRUE(timer.targetAchievedLb->node().activeSelf());
  EXPECT_EQ(timer.expressionLb->text, "Impressive");
  EXPECT_TRUE(timer.expressionLb->node().activeSelf());
  TweenAlpha& overlay = *timer.transparentImage->GetComponent<TweenAlpha>();
  EXPECT_TRUE(overlay.enabled());
  EXPECT_FALSE(overlay.isForward()) << "the overlay fades back in";
  // Serve already ran a moment past the scoring, so the two checks place the hand-over roughly 2.4
  // to 2.7 seconds after the round ended.
  Run(2.3);
  EXPECT_EQ(Navigation().NavigationStackPeek(), GameState::TimerMode);
  Run(0.3);
  EXPECT_EQ(Navigation().NavigationStackPeek(), GameState::ScoreBoard);
  EXPECT_EQ(Manager().currScoreTimerMode, 50);
  EXPECT_EQ(Manager().numOfTrays, 1);
}

TEST_F(TimerRoundTest, TheRoundEndsOnceAndTheClosingTakesNoTaps) {
  LoadGame({{"TimerModeTarget", 50}, {"TimerModeTimer", 2}});
  Gameplay_Burger& timer = StartTimerRound();
  Run(1.1);
  ASSERT_TRUE(Alarm().isPlaying());
  timer.scoreLb->text = "48";
  Serve(timer, 3);  // the target is reached with one second left
  ASSERT_TRUE(timer.roundEnded());
  EXPECT_FALSE(Alarm().isPlaying());
  // Kept for comparison, since what matters is that this number does not grow during the closing.
  const int alarms = Plays("running_out_of_time");
  for (int item = 1; item <= 18; ++item) EXPECT_FALSE(Button(item).GetComponent<BoxCollider>()->enabled()) << item;

  // These 4 points must not count: 48 + 3 = 51 is handed over, not 55.
  Serve(timer, 4);   // the player goes on tapping over the closing
  timer.TimeOver();  // and the clock would have run out meanwhile
  EXPECT_FALSE(timer.timeoutLb->node().activeSelf());
  Run(2);
  EXPECT_EQ(Plays("running_out_of_time"), alarms) << "the alarm does not come back over the closing";
  // Reaching the target plays this sound too, so a second one would mean that TimeOver closed the
  // round again.
  EXPECT_EQ(Plays("timeout"), 1);
  EXPECT_EQ(ScoreBoards(), 1);
  EXPECT_EQ(Manager().currScoreTimerMode, 51) << "the score of the banner is the score handed over";
  EXPECT_EQ(Manager().numOfTrays, 1);
  // Waits well past the hand-over, so that a delayed second one would be counted.
  Run(5);
  EXPECT_EQ(ScoreBoards(), 1);
}

TEST_F(TimerRoundTest, AnOrderServedJustBeforeTimeIsUpIsPaidAtOnceAndTheRemarkFollowsIt) {
  LoadGame({{"TimerModeTarget", 50}, {"TimerModeTimer", 1}});
  Gameplay_Burger& timer = StartTimerRound();
  timer.scoreLb->text = "45";
  // A clock of 1 ends the round two seconds after the first order. The taps come at 1.5, so their
  // normal scoring at 2.5 would be too late for the closing at 2.0.
  Run(1.5);  // half a second of the clock left
  SetOrder(timer, {1, 3, 4, 5, 2}, {});
  TapAll({1, 3, 4, 5, 2});
  ASSERT_EQ(Manager().numOfburgers, 1);
  const int points = 5;
  Run(0.6);
  ASSERT_TRUE(timer.timeoutLb->node().activeSelf()) << "time is up before the order's second is over";
  EXPECT_EQ(timer.scoreLb->text, std::to_string(45 + points)) << "paid at once";
  EXPECT_EQ(Manager().numOfTrays, 1);
  EXPECT_EQ(timer.expressionLb->text, "Impressive") << "the remark follows the paid score";
  Run(2.6);
  EXPECT_EQ(Navigation().NavigationStackPeek(), GameState::ScoreBoard);
  EXPECT_EQ(Manager().currScoreTimerMode, 45 + points);
  // 45 + 5 equals the target of 50, and an equal score counts as a win.
  EXPECT_GE(Manager().currScoreTimerMode, Manager().currTargetTimerMode) << "the board shows the round won";
}

TEST_F(TimerRoundTest, ARoundWithoutServedOrdersHandsOverTheStartingScore) {
  // With no time at all the round still opens normally and closes through the usual second at
  // zero.
  LoadGame({{"TimerModeTimer", 0}});
  Gameplay_Burger& timer = StartTimerRound();
  EXPECT_EQ(timer.timerLb->text, "00:00");
  Run(1);
  EXPECT_TRUE(timer.timeoutLb->node().activeSelf());
  Run(2.6);
  EXPECT_EQ(Navigation().NavigationStackPeek(), GameState::ScoreBoard);
  EXPECT_EQ(Manager().numOfTrays, 0);
  EXPECT_EQ(Manager().currScoreTimerMode, 0);
}

}  // namespace
