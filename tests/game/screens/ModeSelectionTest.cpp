// Mode selection on the shipped game scene: the Timer and Maker lock at four and five days,
// the hint and its 2.8-second lock, the one-shot confetti, and each mode's push.
#include "game/screens/ModeSelection.h"

#include <gtest/gtest.h>

#include "GameSceneFixture.h"
#include "platform/PlayerPrefs.h"
#include "platform/ui/TextureWidget.h"
#include "platform/ui/TweenPosition.h"

namespace {

// Derives from GameRun and not from a gtest fixture, so a test can build several complete games in
// one loop, each with its own directory and application.
struct ModeSelectionRun : GameRun {
  // The game started and played to mode selection with `days` in TotalDaysCount.
  void OpenWith(int days) {
    StartGame();
    // The count has to be stored before the tap on play, because the locks are set from it when
    // mode selection opens.
    PlayerPrefs::SetInt("TotalDaysCount", days);
    Frames(2);
    Tap("MainMenu/PlayBtn");
    Frames(2);
  }
  // Paths are relative to Modes. The two helpers below dereference the node and its component
  // unchecked, so a mistyped name crashes the test instead of failing it.
  Node* Modes(const std::string& path) { return Screen("ModeSelection/Modes/" + path); }
  bool Tappable(const std::string& path) { return Modes(path)->GetComponent<BoxCollider>()->enabled(); }
  float Alpha(const std::string& path) { return Modes(path)->GetComponent<TextureWidget>()->alpha; }
};

class ModeSelectionScreen : public ::testing::Test, protected ModeSelectionRun {};

// The boundary lies between 4 and 5: a count of 4 is the last locked one and 5 the first open one.
// A won career day adds one to the count, so a career that begins at 1 reaches 5 after four wins.
TEST(ModeSelectionLock, TimerAndMakerOpenOnlyAfterFourWonDays) {
  struct Case {
    int days;
    bool locked;
  };
  for (const Case& c : {Case{1, true}, Case{4, true}, Case{5, false}, Case{12, false}}) {
    SCOPED_TRACE("TotalDaysCount " + std::to_string(c.days));
    // A new run for each row resets the singletons and starts the application again, so no lock
    // state or preference carries over from the row before.
    ModeSelectionRun run;
    run.OpenWith(c.days);
    ASSERT_EQ(run.navigation().NavigationStackPeek(), GameState::ModeSelection);
    for (const char* mode : {"TimerBtn", "MakerBtn"}) {
      EXPECT_EQ(run.Tappable(mode), !c.locked) << mode;
      EXPECT_FLOAT_EQ(run.Alpha(mode), c.locked ? 0.5f : 1) << mode;
    }
    EXPECT_TRUE(run.Tappable("CareerBtn"));
    // The locked area's collider is the reverse of the tiles': it takes taps just while the tiles
    // do not.
    EXPECT_EQ(run.Tappable("LockedArea"), c.locked);
    EXPECT_EQ(run.Modes("LockBadges")->activeSelf(), c.locked);

    if (c.locked) {
      // A tap on a locked tile lands on the locked area and shows the hint; nothing is pushed.
      run.Tap("ModeSelection/Modes/TimerBtn");
      EXPECT_TRUE(run.Screen("ModeSelection/Hint")->GetComponent<TweenPosition>()->enabled());
      EXPECT_EQ(run.navigation().NavigationStackPeek(), GameState::ModeSelection);
    }
  }
}

TEST_F(ModeSelectionScreen, TheHintLocksTheAreaFor2Point8Seconds) {
  OpenWith(4);
  Tap("ModeSelection/Modes/MakerBtn");
  TweenPosition* hint = Screen("ModeSelection/Hint")->GetComponent<TweenPosition>();
  EXPECT_FALSE(Tappable("LockedArea"));
  Seconds(1);
  const float shown = hint->factor();
  EXPECT_FLOAT_EQ(shown, 1) << "slid in";
  const int clicks = recorder.CountPlays("button_click");
  // By now neither the tile nor the locked area has an enabled collider, so the tap finds nothing
  // to click and the sound count stays put.
  Tap("ModeSelection/Modes/MakerBtn");
  EXPECT_EQ(recorder.CountPlays("button_click"), clicks) << "a second tap within 2.8 s does nothing";
  Seconds(1.7f);
  EXPECT_FALSE(Tappable("LockedArea"));
  Seconds(0.2f);
  EXPECT_TRUE(Tappable("LockedArea"));
  Seconds(1);
  EXPECT_FLOAT_EQ(hint->factor(), 0) << "and the hint went away again";
}

TEST_F(ModeSelectionScreen, TheUnlockIsCelebratedOnceWithConfetti) {
  StartGame();
  PlayerPrefs::SetInt("TotalDaysCount", 5);
  // Opening mode selection uses the flag up, so it has to be raised before the tap. The checks
  // after the tap then expect the confetti, the sound and the lowered flag within that tap's
  // single frame.
  GameManager::Instance()->isParticleShown = true;
  Frames(2);
  Tap("MainMenu/PlayBtn");
  EXPECT_TRUE(Screen("ModeSelection/Confetti")->activeSelf());
  EXPECT_EQ(recorder.CountPlays("celebration"), 1);
  EXPECT_FALSE(GameManager::Instance()->isParticleShown);

  // Escape goes back to the main menu, so the next tap opens mode selection anew, this time with
  // the flag already down.
  Key("Escape");
  Tap("MainMenu/PlayBtn");
  EXPECT_FALSE(Screen("ModeSelection/Confetti")->activeSelf());
  EXPECT_EQ(recorder.CountPlays("celebration"), 1);
}

TEST_F(ModeSelectionScreen, EachUnlockedModeAsksForItsScreenWithAClick) {
  OpenWith(5);
  const std::pair<const char*, GameState> tiles[] = {
      {"CareerBtn", GameState::CalenderScene}, {"TimerBtn", GameState::TimerMode}, {"MakerBtn", GameState::MakerMode}};
  for (const auto& [tile, state] : tiles) {
    SCOPED_TRACE(tile);
    std::vector<GameState> asked;
    // The listener holds a reference to `asked`, which lives for one pass of the loop, so it must
    // be unsubscribed before the pass ends.
    const int listening = navigation().Subscribe([&](GameState g) { asked.push_back(g); });
    const int clicks = recorder.CountPlays("button_click");
    Tap(std::string("ModeSelection/Modes/") + tile);
    navigation().Unsubscribe(listening);
    EXPECT_EQ(recorder.CountPlays("button_click"), clicks + 1);
    // A screen that exists is pushed; one still missing is refused with its name.
    if (navigation().GetMenuForState(state)) {
      EXPECT_EQ(asked, std::vector<GameState>{state});
      // Going back to mode selection puts the next tile within reach; the assertion at the end of
      // the pass stops the test if that failed.
      navigation().PopMenu();
      Frames(1);
    } else {
      EXPECT_TRUE(log.Contains(LogLevel::Error, "no panel for state " + GameStateName(state)));
    }
    ASSERT_EQ(navigation().NavigationStackPeek(), GameState::ModeSelection);
  }
}

TEST(ModeSelectionWayBack, TheBackButtonAndTheBarsHomeReturnToTheMainMenu) {
  for (const char* path : {"ModeSelection/BackBtn", "ModeSelection/ButtonBar/HomeBtn"}) {
    SCOPED_TRACE(path);
    ModeSelectionRun run;
    run.OpenWith(1);
    // The home button sits in a bar that has to be opened with the menu button first. The half
    // second is 25 frames for the bar to open before the tap; the back button needs neither step.
    if (std::string(path).find("Home") != std::string::npos) {
      run.Tap("ModeSelection/ButtonBar/MenuBtn");
      run.Seconds(0.5f);
    }
    run.Tap(path);
    // The tap's own frame changes the stack, and one more frame passes before the closed screen is
    // looked up and expected to be gone.
    run.Frames(1);
    EXPECT_EQ(run.navigation().navigationStack, std::vector<GameState>{GameState::MainMenu});
    EXPECT_EQ(run.Screen("ModeSelection"), nullptr);
    EXPECT_NE(run.Screen("MainMenu"), nullptr);
  }
}

}  // namespace
