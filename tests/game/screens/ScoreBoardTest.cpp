// The score board on the shipped scene: its arithmetic, the delayed fills and the count-up,
// success and failure, the progress update of a won round and the two buttons.
#include "game/screens/ScoreBoard.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/play/PlayFixture.h"

namespace {

// Plays the end of a round through the real navigation: a result is put into the game manager, the
// board is pushed, and time is run forward while labels, buttons, sounds and stored progress are
// checked. Progress of a won round is already stored when Show returns, whereas the labels and
// buttons follow over several seconds. The last tests cover where the buttons lead and which
// screens the board and the calendar name as next.
class ScoreBoardTest : public PlayFixture {
 protected:
  // The board after a round of `mode` that scored `score` against `target`.
  ScoreBoard& Show(GameMode mode, int score, int target) {
    // The result has to be in the manager before the push, because the tests read the updated
    // progress straight after the single step below.
    Manager().gameMode = mode;
    Manager().currScoreTimerMode = score;
    Manager().currTargetTimerMode = target;
    Navigation().PushPanel(GameState::ScoreBoard);
    Step(1);
    return *scene->FindObjectOfType<ScoreBoard>();
  }
  static bool Shown(const Ref<Node>& node) { return node->activeSelf(); }
};

TEST(ScoreBoardShares, CashAndCoinsAddUpToTheScore) {
  const struct {
    int score, cash, coins;
  } cases[] = {{50, 35, 15}, {0, 0, 0}, {1, 1, 0}, {10, 7, 3}, {99, 70, 29}, {55, 39, 16}};
  // Cash is 70 percent rounded up and coins are the remainder: 55 gives 38.5, so 39 in cash and 16
  // in coins. Rounding both shares the same way would lose or add one.
  for (const auto& c : cases) {
    EXPECT_EQ(ScoreBoard::CashShare(c.score), c.cash) << c.score;
    EXPECT_EQ(ScoreBoard::CoinShare(c.score), c.coins) << c.score;
  }
}

TEST_F(ScoreBoardTest, TheCountersFillInOneAfterAnotherAndTheTotalCountsUp) {
  LoadGame();
  Manager().numOfTrays = 9;
  Manager().numOfburgers = 3;
  Manager().numOfadons = 6;
  // Score and target are equal on purpose: reaching the target exactly counts as a win.
  ScoreBoard& board = Show(GameMode::TimerMode, 50, 50);
  const struct {
    double at;
    Ref<Label> label;
    const char* text;
  } fills[] = {{0.55, board.trayCountLb, "x 9"},
               {1.05, board.burgerCountLb, "x 3"},
               {1.55, board.adonsCountLb, "x 6"},
               {2.05, board.cashLb, "35"},
               {2.55, board.coinsLb, "15"}};
  const double start = Time::time();
  // Runs up to a moment counted from the start, not for a fixed length, so overshoot from one wait
  // does not add to the next.
  const auto runTo = [&](double at) { Run(at - (Time::time() - start)); };
  for (const auto& fill : fills) {
    // Checked just after the previous fill, so a label that fills too early is caught.
    EXPECT_NE(fill.label->text, fill.text);
    runTo(fill.at);
    EXPECT_EQ(fill.label->text, fill.text);
  }
  EXPECT_EQ(Plays("score"), 5);
  runTo(3.01);  // one step every 0.03 s from 3 s on
  EXPECT_EQ(board.moneyLb->text, "= 1M");
  // The first step falls at 3 s, so step n falls at 3 + (n - 1) * 0.03. The 50th comes at 4.47 s
  // and is read at 4.48 s.
  runTo(3 + 49 * 0.03 + 0.01);
  EXPECT_EQ(board.moneyLb->text, "= 50M");
  EXPECT_FALSE(Shown(board.continueBtn));
  // The outcome takes one more interval after the last step, 4.5 s for a score of 50. Until then
  // the continue button stays hidden.
  runTo(3 + 50 * 0.03 + 0.01);
  EXPECT_TRUE(Shown(board.continueBtn) && Shown(board.tick) && Shown(board.newrecordTxt) &&
              Shown(board.conffetiParticle));
  EXPECT_FALSE(Shown(board.replayBtn) || Shown(board.cross) || Shown(board.goodjobTxt));
  EXPECT_EQ(Plays("celebration"), 1);
  EXPECT_FALSE(SoundManager::Instance()->inGameLoopAudioSource->isPlaying());
}

TEST_F(ScoreBoardTest, AWonTimerRoundRaisesTheTargetByTwentyThreeOnce) {
  LoadGame({{"TimerModeTarget", 50}});
  ScoreBoard& board = Show(GameMode::TimerMode, 55, 50);
  EXPECT_EQ(board.targetLb->text, "50M") << "the target of the round just played";
  EXPECT_EQ(Manager().TimerModeTarget(), 73);
  // Six seconds outlast the count-up of 55, which ends near 4.65 s, so a second raise at its end
  // would show.
  Run(6);
  EXPECT_EQ(Manager().TimerModeTarget(), 73);
}

TEST_F(ScoreBoardTest, ALostRoundChangesNothingStoredAndOffersReplay) {
  LoadGame({{"TimerModeTarget", 50}, {"CareerModeTarget", 30}});
  for (GameMode mode : {GameMode::TimerMode, GameMode::CareerMode}) {
    ScoreBoard& board = Show(mode, 0, mode == GameMode::TimerMode ? 50 : 30);
    // A score of zero leaves nothing to count, so the outcome is already there shortly after 3 s.
    Run(3.1);
    EXPECT_EQ(board.moneyLb->text, "= 0M") << "the laid-out total stays";
    EXPECT_TRUE(Shown(board.replayBtn) && Shown(board.cross) && Shown(board.goodjobTxt));
    EXPECT_FALSE(Shown(board.continueBtn) || Shown(board.tick));
    // The board is taken off before the next mode, so that the search in Show finds the new one.
    Navigation().PopMenu();
    Step(1);
  }
  EXPECT_EQ(Plays("level_fail"), 2);
  EXPECT_EQ(Manager().TimerModeTarget(), 50);
  EXPECT_EQ(Manager().CareerModeTarget(), 30);
  EXPECT_EQ(Manager().TotalDaysCount(), 1);
}

TEST_F(ScoreBoardTest, AWonCareerDayAdvancesTheCalendarAndTheCareer) {
  // The first four numbers are stored before the round, the others are expected after it. Days
  // divisible by 7 are skipped, so 6 leads to 8. From 27 February the 28th is skipped and 29
  // exceeds the month, which gives 1 March.
  const struct {
    const char* name;
    int day, month, totalDays, unlockIndex;
    int nextDay, nextMonth, unlockAfter, timer;
  } cases[] = {
      {"day 7 is a day off", 6, 1, 3, 3, 8, 1, 3, 60},
      {"the last day of April", 30, 4, 3, 3, 1, 5, 3, 60},
      {"28 February is a day off, 29 is past the month", 27, 2, 3, 3, 1, 3, 3, 60},
      {"after December the career starts over in January", 31, 12, 3, 3, 1, 1, 3, 60},
      {"the second day unlocks the first item", 2, 1, 1, 0, 3, 1, 1, 60},
      {"every item unlocked already", 2, 1, 40, 13, 3, 1, 13, 60},
      {"every tenth day is five seconds longer", 12, 1, 9, 5, 13, 1, 5, 65},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NewRun();
    LoadGame({{"CurrentDayIndex", c.day},
              {"CurrentMonth", c.month},
              {"TotalDaysCount", c.totalDays},
              {"UnlockItemIndex", c.unlockIndex},
              {"CareerModeTarget", 40},
              {"CareerModeTimer", 60}});
    // Whether a row unlocks something follows from its index moving; 13 lies past the last unlock
    // entry, 12, and stays.
    const bool unlocks = c.unlockAfter != c.unlockIndex;
    ScoreBoard& board = Show(GameMode::CareerMode, 40, 40);
    EXPECT_EQ(board.targetLb->text, "40M");
    EXPECT_EQ(Manager().CurrentDayIndex(), c.nextDay);
    EXPECT_EQ(Manager().CurrentMonth(), c.nextMonth);
    EXPECT_EQ(Manager().TotalDaysCount(), c.totalDays + 1);
    EXPECT_EQ(Manager().UnlockItemIndex(), c.unlockAfter);
    EXPECT_EQ(Manager().isNewItemUnlocked, unlocks);
    EXPECT_EQ(Manager().CareerModeTarget(), 42);
    EXPECT_EQ(Manager().CareerModeTimer(), c.timer);
    // The level must belong to the count after the win, so a row starting at 9 days is compared
    // with day 10.
    EXPECT_EQ(Manager().currDifficultyLevel, Manager().DifficultyForDays(c.totalDays + 1));
    if (unlocks) {
      // The key joins the item's id and name, and the stored text answers whether it is locked.
      EXPECT_EQ(PlayerPrefs::GetString("1_grillory_adon"), "False") << "fries are unlocked";
    }
  }
}

TEST_F(ScoreBoardTest, ReplayAndContinueOfATimerRoundStartAFreshRound) {
  LoadGame();
  for (const char* button : {"ReplayBtnClicked", "ContinueBtnClicked"}) {
    SCOPED_TRACE(button);
    // This reference turns false once the round it points to is destroyed, which is checked after
    // the button.
    const Ref<Gameplay_Burger> played = &StartTimerRound(1);
    Show(GameMode::TimerMode, 10, 50);
    ScoreBoard& board = *scene->FindObjectOfType<ScoreBoard>();
    board.Type().FindMethod(button)->call(board, nullptr);
    Step(2);
    EXPECT_EQ(Navigation().navigationStack.back(), GameState::TimerMode);
    // The old timer entry must be replaced; a second one would leave the finished round below the
    // new one.
    EXPECT_EQ(
        std::count(Navigation().navigationStack.begin(), Navigation().navigationStack.end(), GameState::TimerMode), 1);
    EXPECT_FALSE(played) << "the round played is gone";
    ASSERT_NE(scene->FindObjectOfType<Gameplay_Burger>(), nullptr);
    EXPECT_EQ(Timer().startCounter, 3);
    Navigation().PopMenu();
    Step(1);
  }
}

TEST_F(ScoreBoardTest, ContinueAfterTheFourthWonCareerDayCelebratesOnModeSelection) {
  LoadGame({{"TotalDaysCount", 4}});
  Navigation().PushPanel(GameState::ModeSelection);
  ScoreBoard& board = Show(GameMode::CareerMode, 40, 30);
  // Showing the won board has already counted the day, 4 to 5, before continue is pressed.
  ASSERT_EQ(Manager().TotalDaysCount(), 5);
  board.ContinueBtnClicked();
  Step(1);
  EXPECT_EQ(Navigation().NavigationStackPeek(), GameState::ModeSelection);
  EXPECT_FALSE(Manager().isParticleShown) << "mode selection took the celebration";
  // Too little time has passed for the board's own count-up to finish, so this sound comes from
  // mode selection.
  EXPECT_EQ(Plays("celebration"), 1);
}

// The board decodes ahead only the screen its button leads to: replay after a lost round,
// continue after a won one, as ContinueBtnClicked and ReplayBtnClicked go; it is asked as the
// board shows, before a won day is counted.
TEST_F(ScoreBoardTest, ItsNextScreenIsTheOneItsButtonLeadsTo) {
  // Days are the stored count before the win is added. Four wins lead to mode selection, while 5
  // guards against reading the count as already raised.
  const struct {
    GameMode mode;
    bool won;
    int days;
    GameState next;
  } cases[] = {
      {GameMode::TimerMode, false, 5, GameState::TimerMode},
      {GameMode::TimerMode, true, 5, GameState::TimerMode},
      {GameMode::CareerMode, false, 4, GameState::CareerMode},
      {GameMode::CareerMode, true, 4, GameState::ModeSelection},
      {GameMode::CareerMode, true, 2, GameState::CalenderScene},
      {GameMode::CareerMode, true, 5, GameState::CalenderScene},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.days) + (c.won ? " won" : " lost"));
    NewRun();
    LoadGame({{"TotalDaysCount", c.days}});
    Manager().gameMode = c.mode;
    Manager().currTargetTimerMode = 30;
    Manager().currScoreTimerMode = c.won ? 40 : 10;
    EXPECT_EQ(Navigation().GetMenuForState(GameState::ScoreBoard)->NextScreens(), std::vector<GameState>{c.next});
  }
}

// The item-unlocked screen is decoded ahead of the calendar's day only when it will show.
TEST_F(ScoreBoardTest, TheCalendarLeadsToTheItemScreenOnlyWhenAnItemWasUnlocked) {
  LoadGame();
  // The same panel is asked twice, so its answer has to follow the flag at the time of the call.
  const BasePanel& calendar = *Navigation().GetMenuForState(GameState::CalenderScene);
  Manager().isNewItemUnlocked = false;
  EXPECT_EQ(calendar.NextScreens(), std::vector<GameState>{GameState::CareerMode});
  Manager().isNewItemUnlocked = true;
  EXPECT_EQ(calendar.NextScreens(), (std::vector<GameState>{GameState::CareerMode, GameState::ItemUnlocked}));
}

}  // namespace
