// The button bar over buttons of its own: expanding and collapsing with the lock, closing on
// hiding, the back and next buttons, the sound icon and the mute it drives; and on the
// shipped scene, the slide's end unlocking the menu button, and a mute that silences the
// round's alarm and holds at the next start.
#include "TestRun.h"
#include "game/screens/BaseButtonsMenu.h"

#include <gtest/gtest.h>

#include "CurrentScene.h"
#include "GameSceneFixture.h"
#include "TempDirectory.h"
#include "game/play/PlayFixture.h"
#include "platform/PlayerPrefs.h"
#include "platform/backend/sqlite/SqlitePreferenceStore.h"
#include "platform/ui/ButtonWidget.h"
#include "platform/ui/SpriteWidget.h"
#include "platform/ui/TweenPosition.h"
#include "platform/ui/TweenScale.h"

namespace {

// A bar wired by hand from plain buttons below one screen node. The tests set up their flags
// first, call Show to wake the bar, then click through the bar's own methods and step the scene in
// frames of 0.02 s.
class ButtonBar : public ::testing::Test {
 protected:
  ButtonBar() {
    screen = scene->CreateNode("Screen");
    // The screen is switched off before anything is hung below it, so a test can still set flags
    // such as isBackButtonVisible or isSoundPaused before Show starts the bar with them.
    screen->SetActive(false);
    bar = scene->CreateNode("ButtonBar", screen)->AddComponent<BaseButtonsMenu>();
    bar->MenuButton = Button("Menu", false);
    bar->HomeButton = Button("Home", true);
    bar->ReplayButton = Button("Replay", true);
    bar->SoundButton = Button("Sound", true);
    bar->backButton = Button("Back", false);
    bar->nextButton = Button("Next", false);
  }
  // Drops the scene while the log and the run still exist. screen and bar are plain pointers into
  // it and must not be used after this.
  ~ButtonBar() override { scene.reset(); }

  Node* Button(const std::string& name, bool slides) {
    Node* button = scene->CreateNode(name, screen);
    // The sound button gets the lower-case name "button_sound" because the tests compare against
    // it and "button_mute"; the other names are just put together, as in "button_Menu".
    button->AddComponent<SpriteWidget>()->spriteName = name == "Sound" ? "button_sound" : "button_" + name;
    auto* widget = button->AddComponent<ButtonWidget>();
    widget->normalSprite = button->GetComponent<SpriteWidget>()->spriteName;
    widget->pressedSprite = widget->normalSprite + "_pressed";
    auto* pop = button->AddComponent<TweenScale>();
    pop->from = {0.8f, 0.8f, 1};
    pop->duration = 0.2f;
    // Both tweens start disabled, so a button rests at its laid-out size and place until a click
    // sets them going.
    pop->SetEnabled(false);
    // Home, Replay and Sound slide; Menu, Back and Next only have the pop. No end-of-slide call is
    // wired here, which is why these tests call toogleEnable themselves.
    if (slides) {
      auto* slide = button->AddComponent<TweenPosition>();
      slide->to = {0, -150, 0};
      slide->duration = 0.3f;
      slide->SetEnabled(false);
    }
    return button;
  }
  void Show() {
    screen->SetActive(true);
    scene->Frame(0.02f);
  }
  // Turns seconds into frames at 50 a second, rounded to the nearest: 0.5 s gives 25.5, cut to 25
  // frames, which outlasts both the 0.3 s slide and the 0.2 s pop.
  void StepFor(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 50 + 0.5f); ++i) scene->Frame(0.02f);
  }
  float HomeY() const { return bar->HomeButton->localPosition.y; }
  // The sound button's five sprite names, or the one they share.
  std::string SoundIcon() const {
    // Any name that differs from the shown sprite gives "mixed", which equals neither expected
    // icon, so one comparison checks all five. A button fresh from Button() gives "mixed", since
    // its pressed sprite is "button_sound_pressed".
    const auto* widget = bar->SoundButton->GetComponent<ButtonWidget>();
    const std::string icon = bar->SoundButton->GetComponent<SpriteWidget>()->spriteName;
    for (const std::string* name :
         {&widget->normalSprite, &widget->hoverSprite, &widget->pressedSprite, &widget->disabledSprite})
      if (*name != icon) return "mixed";
    return icon;
  }

  // Members are built in this order and destroyed in reverse, so the run and the log capture are
  // in place before the scene exists.
  TestRun run;
  LogCapture log;
  std::unique_ptr<Scene> scene = MakeCurrentScene();
  Node* screen;
  BaseButtonsMenu* bar;
};

// The first click expands the bar and locks it. As nothing unlocks it at the slide's end here, the
// second click falls on a locked bar, and the third one counts only after toogleEnable.
TEST_F(ButtonBar, AMenuClickSlidesOutAndLocksUntilToggled) {
  Show();
  bar->OnMenuButtonClicked();
  bar->OnMenuButtonClicked();
  StepFor(0.5f);
  EXPECT_TRUE(bar->isMenuExpanded) << "the second click is ignored";
  EXPECT_FLOAT_EQ(HomeY(), -150);
  EXPECT_FLOAT_EQ(bar->MenuButton->GetComponent<TweenScale>()->factor(), 1) << "the menu button popped";
  bar->toogleEnable();
  bar->OnMenuButtonClicked();
  StepFor(0.5f);
  EXPECT_FALSE(bar->isMenuExpanded);
  EXPECT_FLOAT_EQ(HomeY(), 0);
  int logged = 0;
  // Three clicks were made and one was ignored, so two lines must be found; each comparison adds 0
  // or 1.
  for (const auto& line : log.Lines()) logged += line.text == "Menu Button Clicked";
  EXPECT_EQ(logged, 2) << "one line per accepted click";
}

TEST_F(ButtonBar, HidingCollapsesAnUnlockedBarAndHidesTheBackAndNextButtons) {
  Show();
  EXPECT_FALSE(bar->backButton->activeSelf());
  EXPECT_FALSE(bar->nextButton->activeSelf());
  bar->showNextButton();
  // Switched on directly, while the next button comes on through showNextButton, so that both are
  // showing before the screen is hidden.
  bar->backButton->SetActive(true);
  EXPECT_TRUE(bar->nextButton->activeSelf());
  bar->OnMenuButtonClicked();
  // Releases the lock the click took, so that hiding meets an expanded bar that is free to
  // collapse. The collapse then takes the lock again, hence isEnable is false below.
  bar->toogleEnable();
  screen->SetActive(false);
  EXPECT_FALSE(bar->isMenuExpanded);
  EXPECT_FALSE(bar->isEnable) << "closed and locked";
  EXPECT_FALSE(bar->backButton->activeSelf());
  EXPECT_FALSE(bar->nextButton->activeSelf());
}

// The flags have to be set before Show, because starting the bar hides both buttons without them.
// With them set, the buttons outlast the start as well as the hiding.
TEST_F(ButtonBar, VisibleBackAndNextButtonsStayShown) {
  bar->isBackButtonVisible = bar->isNextButtonVisible = true;
  Show();
  screen->SetActive(false);
  EXPECT_TRUE(bar->backButton->activeSelf());
  EXPECT_TRUE(bar->nextButton->activeSelf());
}

TEST_F(ButtonBar, TheSoundButtonRecordsTheChoiceShowsItAndMutesTheGame) {
  Node* speaker = scene->CreateNode("SoundManager");
  // The source whose mute flag is checked below sits on the sound manager's own node; it is kept
  // from playing by itself.
  speaker->AddComponent<AudioSource>()->playOnAwake = false;
  speaker->AddComponent<SoundManager>();
  // Set before Show, so the bar has to pick the mute icon at its start, without a click. The first
  // click below therefore turns the sound on and the second turns it off.
  GameManager::Instance()->isSoundPaused = true;
  Show();
  EXPECT_EQ(SoundIcon(), "button_mute") << "a screen started with the sound off";
  bar->OnSoundButtonClicked();
  EXPECT_FALSE(GameManager::Instance()->isSoundPaused);
  EXPECT_EQ(SoundIcon(), "button_sound");
  EXPECT_FALSE(speaker->GetComponent<AudioSource>()->mute);
  bar->OnSoundButtonClicked();
  EXPECT_TRUE(GameManager::Instance()->isSoundPaused);
  EXPECT_EQ(SoundIcon(), "button_mute");
  EXPECT_TRUE(speaker->GetComponent<AudioSource>()->mute);
  EXPECT_FALSE(SoundManager::Instance()->isSound);
}

// Reads the pressed sprite directly, since SoundIcon would say "mixed" here: with the sound on,
// starting the bar must leave the separate pressed picture alone.
TEST_F(ButtonBar, WithTheSoundOnTheIconStaysAsLaidOut) {
  Show();
  EXPECT_EQ(bar->SoundButton->GetComponent<ButtonWidget>()->pressedSprite, "button_sound_pressed");
}

// On the shipped mode selection, the end of the slide unlocks the menu button.
class ShippedButtonBar : public GameSceneFixture {};

// Unlike the hand-built bar, nobody calls toogleEnable here: the lock is seen right after the tap
// and must be gone half a second later, both after opening and after closing.
TEST_F(ShippedButtonBar, OpensAndClosesAgainOnceTheSlideEnded) {
  StartGame();
  Frames(2);
  Tap("MainMenu/PlayBtn");
  BaseButtonsMenu* shipped = Screen("ModeSelection/ButtonBar")->GetComponent<BaseButtonsMenu>();
  Tap("ModeSelection/ButtonBar/MenuBtn");
  EXPECT_FALSE(shipped->isEnable);
  Seconds(0.5f);
  EXPECT_TRUE(shipped->isEnable);
  EXPECT_TRUE(shipped->isMenuExpanded);
  Tap("ModeSelection/ButtonBar/MenuBtn");
  Seconds(0.5f);
  EXPECT_FALSE(shipped->isMenuExpanded);
  EXPECT_TRUE(shipped->isEnable);
}

// The sound choice made on mode selection's bar, through a round and into the next run.
class MutedGame : public PlayFixture {
 protected:
  // Looked up on each call instead of being stored, because the test loads the game twice and must
  // reach the button of the current scene.
  Node& SoundButton() { return *scene->FindPath("UIRoot/Camera/ModeSelection/ButtonBar/SoundBtn"); }
  std::string SoundIcon() { return SoundButton().GetComponent<SpriteWidget>()->spriteName; }
  void OpenModeSelection() {
    Navigation().PushPanel(GameState::ModeSelection);
    Step(2);
  }
};

TEST_F(MutedGame, TheSoundButtonSilencesTheAlarmAndTheNextStartRemembersIt) {
  // A stored round time of 3 brings the alarm up within the short run below.
  LoadGame({{"TimerModeTimer", 3}});
  OpenModeSelection();
  SoundButton().GetComponent<BoxCollider>()->Click();
  EXPECT_EQ(SoundIcon(), "button_mute");
  StartTimerRound();
  Run(2);
  // A muted alarm is still recorded, with volume 0. Counting the events keeps the volume check
  // from passing merely because no alarm was played.
  int alarms = 0;
  for (const AudioEvent& event : recorder.Events()) {
    if (event.clip != "running_out_of_time") continue;
    alarms += 1;
    EXPECT_EQ(event.volume, 0) << "a muted player hears no alarm";
  }
  EXPECT_EQ(alarms, 1);

  // The second run is loaded without any preferences of its own, so the mute can only come from
  // what the first run stored.
  NewRun();
  LoadGame();
  OpenModeSelection();
  EXPECT_TRUE(Manager().isSoundPaused);
  EXPECT_EQ(SoundIcon(), "button_mute") << "the choice of the last run is shown";
  // Both sources have to be muted from the start, the main one and the one for the in-game loop,
  // and a single click has to free both.
  AudioSource& music = *SoundManager::Instance()->mainSource();
  EXPECT_TRUE(music.mute);
  EXPECT_TRUE(SoundManager::Instance()->inGameLoopAudioSource->mute);
  SoundButton().GetComponent<BoxCollider>()->Click();
  EXPECT_EQ(SoundIcon(), "button_sound");
  EXPECT_FALSE(music.mute);
  EXPECT_FALSE(SoundManager::Instance()->inGameLoopAudioSource->mute);
}

}  // namespace
