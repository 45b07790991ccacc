// The career calendar on the shipped scene: its labels, page and cells from the stored
// progress (a fresh store, a day after a day off, a later month), and where its day button
// leads with and without a pending unlock.
#include "game/screens/CalenderScene.h"

#include <gtest/gtest.h>

#include <set>

#include "game/play/PlayFixture.h"
#include "platform/ui/TextureWidget.h"
#include "platform/ui/TweenScale.h"

namespace {

// Opens the calendar through the navigation, as the game does, and reaches its day cells by month
// and position.
class CalenderSceneTest : public PlayFixture {
 protected:
  // The step after the push lets the panel start and fill in its labels and cells before a test
  // reads them.
  CalenderScene& Open() {
    Navigation().PushPanel(GameState::CalenderScene);
    Step(1);
    return *scene->FindObjectOfType<CalenderScene>();
  }
  // The month counts from 1 and the cell from 0, so day 8 of January is Cell(calendar, 1, 7).
  static Node& Cell(const CalenderScene& calendar, int month, int index) {
    return *calendar.monthsArray[month - 1]->FindChild("days")->GetChild(index);
  }
};

// Each case loads stored progress, opens the calendar and compares labels, page and cells with the
// table.
TEST_F(CalenderSceneTest, TheLabelsPageAndCellsFollowTheStoredProgress) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, int>> prefs;
    const char *day, *target, *time;
    int month;
    // Positions from 0 of the cells shown, the largest being today's. Every seventh day is a day
    // off and left out (6, 13, 20, 27), so day 8 shows 0 to 5 and 7. February's 27 is the
    // exception: the walk ends on that cell, which makes it today.
    std::set<int> activeCells;
  };
  const Case cases[] = {
      {"fresh store", {}, "Day   1", "30M", "01:00", 1, {0}},
      {"the day after the first day off",
       {{"CurrentDayIndex", 8}, {"TotalDaysCount", 7}, {"CareerModeTarget", 42}},
       "Day   7",
       "42M",
       "01:00",
       1,
       {0, 1, 2, 3, 4, 5, 7}},
      {"the last day of April",
       {{"CurrentMonth", 4},
        {"CurrentDayIndex", 30},
        {"TotalDaysCount", 100},
        {"CareerModeTarget", 228},
        {"CareerModeTimer", 105}},
       "Day   100",
       "228M",
       "01:45",
       4,
       {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 14, 15, 16, 17, 18, 19, 21, 22, 23, 24, 25, 26, 28, 29}},
      // A hand-edited day past the page: the walk stops at its last cell, which is today.
      {"day 31 of February",
       {{"CurrentMonth", 2}, {"CurrentDayIndex", 31}, {"TotalDaysCount", 40}},
       "Day   40",
       "228M",
       "01:45",
       2,
       {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 14, 15, 16, 17, 18, 19, 21, 22, 23, 24, 25, 26, 27}},
  };
  // The order of the cases matters, as stored values outlive NewRun: the February case sets no
  // target or timer and still expects 228M and 01:45, the 228 and 105 seconds stored by the April
  // case before it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewRun();
    LoadGame(c.prefs);
    const CalenderScene& calendar = Open();
    EXPECT_EQ(calendar.totalDayLb->text, c.day);
    EXPECT_EQ(calendar.targetLb->text, c.target);
    EXPECT_EQ(calendar.timeLb->text, c.time);
    ASSERT_EQ(calendar.monthsArray.size(), 12u);
    for (int month = 1; month <= 12; ++month)
      EXPECT_EQ(calendar.monthsArray[month - 1]->activeSelf(), month == c.month) << "page " << month;
    const Node& days = *calendar.monthsArray[c.month - 1]->FindChild("days");
    // The set is sorted, so its last element is the highest position, such as 29 for day 30 of
    // April.
    const int today = *c.activeCells.rbegin();
    int tappable = 0;
    for (int i = 0; i < days.childCount(); ++i) {
      const Node& cell = *days.GetChild(i);
      EXPECT_EQ(cell.activeSelf(), c.activeCells.count(i) == 1) << "cell " << i;
      // Hidden cells are counted too, so a collider left on under a hidden day would also fail the
      // check.
      tappable += cell.GetComponent<BoxCollider>()->enabled();
    }
    EXPECT_EQ(tappable, 1) << "only today's cell takes taps";
    Node& cell = Cell(calendar, c.month, today);
    EXPECT_TRUE(cell.GetComponent<BoxCollider>()->enabled());
    EXPECT_TRUE(cell.GetComponent<TweenScale>()->enabled()) << "today pulses";
    const TextureWidget& picture = *cell.GetComponent<TextureWidget>();
    EXPECT_EQ(picture.mainTexture, calendar.currentDay);
    EXPECT_EQ(picture.width, calendar.currentDay->width());
    EXPECT_EQ(picture.height, calendar.currentDay->height());
    // On the first day, cell 0 is today itself, and there is no earlier cell to compare with.
    if (today > 0) {
      EXPECT_NE(Cell(calendar, c.month, 0).GetComponent<TextureWidget>()->mainTexture, calendar.currentDay);
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), c.month == 2 ? 1 : 0) << "one line for a day past the page";
    // The log is shared by all cases, so it is emptied to let the next one count its own warnings.
    log.Clear();
  }
}

TEST_F(CalenderSceneTest, EveryPageHasACellForEachDayOfItsMonth) {
  LoadGame();
  const CalenderScene& calendar = Open();
  ASSERT_EQ(calendar.months.size(), 12u);
  for (int month = 1; month <= 12; ++month) {
    const Node& page = *calendar.monthsArray[month - 1];
    // The fresh store stands in January, so the pages from February on must be hidden.
    EXPECT_FALSE(month > 1 && page.activeSelf());
    EXPECT_EQ(page.FindChild("days")->childCount(), Manager().daysInMonths[month - 1]) << calendar.months[month - 1];
  }
}

TEST_F(CalenderSceneTest, TodayLeadsToTheUnlockedItemFirstThenStraightIntoTheDay) {
  LoadGame();
  // Set after loading and before the tap, so that the day button finds an unlock waiting.
  Manager().isNewItemUnlocked = true;
  Open();
  Cell(*scene->FindObjectOfType<CalenderScene>(), 1, 0).GetComponent<BoxCollider>()->Click();
  EXPECT_EQ(Navigation().NavigationStackPeek(), GameState::ItemUnlocked);
  EXPECT_EQ(Plays("button_click"), 1);
  // Gives the unlock screen a step to come up and clear the flag; without it the second tap could
  // be sent there again.
  Step(1);

  Navigation().PopMenuToState(GameState::CalenderScene);
  Step(1);
  // The calendar is searched for again, since a panel that was hidden may come back as a fresh
  // copy.
  Cell(*scene->FindObjectOfType<CalenderScene>(), 1, 0).GetComponent<BoxCollider>()->Click();
  EXPECT_EQ(Navigation().NavigationStackPeek(), GameState::CareerMode) << "the unlock screen cleared the flag";
}

}  // namespace
