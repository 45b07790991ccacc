// Stored progress at the 32-bit extremes and just past its range, played through the
// calendar, a career day and its score board, and a Timer round and its score board: every
// value is read at the nearest end of its range with one warning, the game's own writes stay
// inside it, and no arithmetic overflows (the sanitizer build runs this too).
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "TestRun.h"
#include "game/play/PlayFixture.h"
#include "game/screens/CalenderScene.h"

namespace {

struct Key {
  const char* name;
  int min, max;
  int (GameManager::*read)() const;
};

const Key keys[] = {
    {"CurrentMonth", 1, 12, &GameManager::CurrentMonth},
    {"CurrentDayIndex", 1, 31, &GameManager::CurrentDayIndex},
    {"TotalDaysCount", 1, 100000, &GameManager::TotalDaysCount},
    {"CareerModeTarget", 1, 1000000, &GameManager::CareerModeTarget},
    {"CareerModeTimer", 0, 100000, &GameManager::CareerModeTimer},
    {"UnlockItemIndex", 0, 13, &GameManager::UnlockItemIndex},
    {"TimerModeTarget", 1, 1000000, &GameManager::TimerModeTarget},
    {"TimerModeTimer", 0, 100000, &GameManager::TimerModeTimer},
    {"TimerModeWins", 0, INT_MAX, &GameManager::TimerModeWins},
};

class SavedProgressTest : public PlayFixture {
 protected:
  int Lines(const std::string& fragment) const {
    return static_cast<int>(std::count_if(log.Lines().begin(), log.Lines().end(), [&](const LogCapture::Line& line) {
      return line.text.find(fragment) != std::string::npos;
    }));
  }
  // A won round of the mode on show, handed to the score board.
  void WinRound(GameMode mode) {
    Manager().gameMode = mode;
    Manager().currScoreTimerMode = Manager().currTargetTimerMode;
    Navigation().PushPanel(GameState::ScoreBoard);
    Step(1);
  }
};

TEST_F(SavedProgressTest, ValuesOutsideTheirRangeAreReadAtTheNearestEndAndPlayOn) {
  const struct {
    const char* name;
    long long (*stored)(const Key&);
  } cases[] = {
      {"the 32-bit minimum", [](const Key&) -> long long { return INT_MIN; }},
      {"the 32-bit maximum", [](const Key&) -> long long { return INT_MAX; }},
      {"one below the range", [](const Key& key) { return key.min - 1LL; }},
      {"one above the range", [](const Key& key) { return std::min<long long>(key.max + 1LL, INT_MAX); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NewRun();  // a new run reports afresh
    log.Clear();
    std::vector<std::pair<std::string, int>> prefs;
    for (const Key& key : keys) prefs.emplace_back(key.name, static_cast<int>(c.stored(key)));
    LoadGame(prefs);
    for (const Key& key : keys) {
      SCOPED_TRACE(key.name);
      const int stored = static_cast<int>(c.stored(key));
      const int read = std::clamp(stored, key.min, key.max);
      EXPECT_EQ((Manager().*key.read)(), read);
      const std::string warning = std::string("the stored \"") + key.name + "\" " + std::to_string(stored) +
                                  " is outside " + std::to_string(key.min) + " to " + std::to_string(key.max) +
                                  "; it is read as " + std::to_string(read);
      EXPECT_EQ(log.Contains(LogLevel::Warning, warning), read != stored);
    }

    Navigation().PushPanel(GameState::CalenderScene);
    Step(1);
    CalenderScene& calendar = *scene->FindObjectOfType<CalenderScene>();
    EXPECT_EQ(calendar.totalDayLb->text, "Day   " + std::to_string(Manager().TotalDaysCount()));
    EXPECT_LE(Lines("has no cell for day"), 1) << "the walk stops at the page's last cell";
    calendar.DayBtnClicked();
    Step(1);
    if (Navigation().NavigationStackPeek() == GameState::ItemUnlocked) Navigation().PushPanel(GameState::CareerMode);
    Run(4);  // the first order and a few ticks of the day's clock
    const int days = Manager().TotalDaysCount(), careerTarget = Manager().CareerModeTarget();
    WinRound(GameMode::CareerMode);
    // The won day's growth stops at the ceiling.
    EXPECT_EQ(Manager().TotalDaysCount(), std::min(days + 1, 100000));
    EXPECT_EQ(Manager().CareerModeTarget(), std::min(careerTarget + 2, 1000000));
    EXPECT_GE(Manager().CurrentDayIndex(), 1);
    EXPECT_LE(Manager().CurrentDayIndex(), 31);

    Navigation().PopMenuToState(GameState::ModeSelection);
    Navigation().PushPanel(GameState::TimerMode);
    Run(7);
    const int timerTarget = Manager().TimerModeTarget();
    WinRound(GameMode::TimerMode);
    Run(1);
    EXPECT_EQ(Manager().TimerModeTarget(), std::min(timerTarget + 23, 1000000));
    for (const Key& key : keys)
      EXPECT_LE(Lines(std::string("the stored \"") + key.name + "\""), 1) << key.name << ": one warning a run";
  }
}

}  // namespace
