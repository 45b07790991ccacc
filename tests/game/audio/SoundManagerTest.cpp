// The sound service on a scene of its own with the game's packaged clips and a recorder:
// which operation plays what on which source, the music that is not restarted, the fade and
// its stall at time scale 0, the fade called off by music asked for again, the loop source's
// rules, mute and its stored choice, and unassigned or missing clips. On the shipped game:
// a round left within its fade keeps the menu music.
#include "TestRun.h"
#include "game/audio/SoundManager.h"

#include <gtest/gtest.h>

#include "CurrentScene.h"
#include "game/screens/GameSceneFixture.h"
#include "TempDirectory.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioRecorder.h"
#include "platform/backend/sqlite/SqlitePreferenceStore.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

namespace {

// Each test drives one SoundManager through its public calls and judges it by the state of its two
// sources, the recorder's play events, the log and the stored preferences. The fixture builds the
// service on a hand-made node, then time moves only when a test steps the scene, which is what
// advances a fade. The tests share the raw pointers main, loop and sound, which point into the
// scene and hold until CreateService runs again. The last test leaves this fixture and checks the
// same fade through real screens and taps.
class SoundManagerTest : public ::testing::Test {
 protected:
  SoundManagerTest() { CreateService(); }

  // The node stays inactive while sources and clips are assigned, so the service comes up with its
  // fields already filled. The closing frame lets start-up work finish before a test makes its
  // first call.
  void CreateService() {
    Node* node = scene.CreateNode("SoundManager");
    node->SetActive(false);
    main = node->AddComponent<AudioSource>();
    main->playOnAwake = false;
    main->loop = true;
    main->volume = 0.8f;
    loop = scene.CreateNode("InGameLoop", node)->AddComponent<AudioSource>();
    loop->playOnAwake = false;
    loop->loop = true;
    sound = node->AddComponent<SoundManager>();
    sound->inGameLoopAudioSource = loop;
    sound->gameBGSound = Clip("game_music");
    sound->menuBGSound = Clip("menu_music");
    sound->endGameBGSound = Clip("end_music");
    sound->runningOutofTimeSound = Clip("running_out_of_time");
    sound->scoreCalculation = Clip("score_count");
    sound->saltPourSound = Clip("salt_pour");
    node->SetActive(true);
    scene.Frame(0.02f);
  }

  static std::shared_ptr<AudioClip> Clip(const std::string& name) {
    std::string error;
    auto clip = AudioClips::Load("sounds/" + name, &error);
    EXPECT_TRUE(clip) << error;
    return clip;
  }
  // Steps at 50 frames a second. Adding 0.5 rounds to the nearest whole frame, so 1.1 seconds
  // gives 55 frames even if the float product falls just short.
  void StepFor(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 50 + 0.5f); ++i) scene.Frame(0.02f);
  }
  std::string MainClip() const { return main->clip ? main->clip->name() : ""; }

  // Declaration order matters: recorder binds to a member of run, and installedScene refers to
  // scene, so each must follow what it uses. Destruction runs in reverse, which removes
  // installedScene before the scene it points to.
  TestRun run;
  AudioRecorder& recorder = run.recorder;
  LogCapture log;
  Scene scene;
  CurrentScene installedScene{scene};
  AudioSource* main;
  AudioSource* loop;
  SoundManager* sound;
};

TEST_F(SoundManagerTest, APlayingMainSourceIsNeverRestartedByTheMenuMusic) {
  sound->PlayBackgroundSound();
  EXPECT_EQ(MainClip(), "game_music");
  ASSERT_TRUE(main->isPlaying());
  // The source is still playing half a second later, so the second request must leave the play
  // count at one.
  StepFor(0.5f);
  sound->PlayBackgroundSound();
  EXPECT_EQ(recorder.CountPlays("game_music"), 1);

  sound->StopInGameLoop();  // the loop source only
  main->clip = Clip("end_music");
  main->Play();
  sound->PlayBackgroundSound();
  EXPECT_EQ(MainClip(), "end_music") << "whatever the clip, a playing source is left alone";
}

TEST_F(SoundManagerTest, TheFadeSilencesTheMusicInTwoSecondsAndLeavesItStoppedAtItsVolume) {
  sound->PlayBackgroundSound();
  sound->StopOneShotGameLoop(nullptr);
  StepFor(1);
  // Half of a two-second fade from 0.8 leaves 0.4. A frame changes the volume by about 0.008, so
  // the tolerance allows between three and four frames of drift.
  EXPECT_NEAR(main->volume, 0.4f, 0.03f);
  EXPECT_TRUE(main->isPlaying());
  // Brings the total to 2.1 seconds, five frames past the end of the fade. The volume must be back
  // at 0.8 by then, or the next play would be inaudible.
  StepFor(1.1f);
  EXPECT_FALSE(main->isPlaying());
  EXPECT_FLOAT_EQ(main->volume, 0.8f);

  sound->PlayBackgroundSound();
  EXPECT_EQ(recorder.CountPlays("game_music"), 2) << "the next menu starts the music from its beginning";
}

TEST_F(SoundManagerTest, TheFadeStallsWhileTheGameIsFrozen) {
  sound->PlayBackgroundSound();
  sound->StopOneShotGameLoop(nullptr);
  StepFor(0.5f);
  const float halfway = main->volume;
  Time::SetTimeScale(0);
  // Five seconds is longer than the whole fade, so a fade running on unscaled time would have
  // finished here. The volume waits near 0.6, a quarter of the way down.
  StepFor(5);
  EXPECT_FLOAT_EQ(main->volume, halfway);
  EXPECT_TRUE(main->isPlaying());
  Time::SetTimeScale(1);
  StepFor(2);
  EXPECT_FALSE(main->isPlaying());
  EXPECT_FLOAT_EQ(main->volume, 0.8f);
}

TEST_F(SoundManagerTest, ASecondFadeDuringTheFirstKeepsTheFormerVolume) {
  sound->PlayBackgroundSound();
  sound->StopOneShotGameLoop(nullptr);
  StepFor(1);
  // The volume is near 0.4 at this point. A second fade that took this as the level to restore
  // would leave the music at half its volume.
  sound->StopOneShotGameLoop(nullptr);
  StepFor(3);
  EXPECT_FALSE(main->isPlaying());
  EXPECT_FLOAT_EQ(main->volume, 0.8f) << "the music must not come back quieter";
}

TEST_F(SoundManagerTest, TheLoopSourceTakesTheAlarmOnceAndTheScoreCountOnlyWhenIdle) {
  // Ten requests in a row, as from a countdown of 9 to 0, must give a single play.
  for (int step = 9; step >= 0; --step) sound->PlayRunningOutofTimeSound();
  EXPECT_EQ(recorder.CountPlays("running_out_of_time"), 1);
  sound->PlayScoreCountSound();
  EXPECT_EQ(recorder.CountPlays("score_count"), 0) << "the alarm still plays";
  StepFor(3);
  EXPECT_TRUE(loop->isPlaying()) << "it loops until stopped";

  sound->PlaySaltPourSound();
  EXPECT_EQ(loop->clip->name(), "salt_pour") << "salt pour stops whatever played";
  sound->StopInGameLoop();
  sound->PlayScoreCountSound();
  EXPECT_EQ(recorder.CountPlays("score_count"), 1);
}

TEST_F(SoundManagerTest, MusicAskedForDuringAFadeCallsItOffAtFullVolume) {
  for (const bool resume : {false, true}) {
    SCOPED_TRACE(resume ? "ResumeSound" : "PlayBackgroundSound");
    sound->PlayBackgroundSound();
    sound->StopOneShotGameLoop(nullptr);
    StepFor(1);
    resume ? sound->ResumeSound() : sound->PlayBackgroundSound();
    EXPECT_FLOAT_EQ(main->volume, 0.8f);
    // The old fade had one second left, so three seconds would expose it if it were still running.
    StepFor(3);
    EXPECT_TRUE(main->isPlaying()) << "the old fade must not stop the music later";
    EXPECT_FLOAT_EQ(main->volume, 0.8f);
    // Leaves the source stopped so that the second case starts the music itself. The recorder is
    // not cleared between cases, hence the total of two.
    main->Stop();
  }
  EXPECT_EQ(recorder.CountPlays("game_music"), 2) << "one start per case: the fading music is never restarted";
}

// The other fades pass nullptr and belong to no screen. This one is tied to a panel, and
// deactivating the panel's node must both cancel the fade and restore the volume.
TEST_F(SoundManagerTest, TheFadeEndsWithTheScreenThatAskedForIt) {
  Node* screen = scene.CreateNode("Round");
  BasePanel* panel = screen->AddComponent<BasePanel>();
  panel->state = GameState::TimerMode;

  sound->PlayBackgroundSound();
  sound->StopOneShotGameLoop(panel);
  StepFor(0.5f);
  screen->SetActive(false);  // the screen goes, and nothing asks for music
  StepFor(3);
  EXPECT_TRUE(main->isPlaying());
  EXPECT_FLOAT_EQ(main->volume, 0.8f);
}

TEST_F(SoundManagerTest, MuteSilencesEverySoundAndIsStored) {
  sound->PlayBackgroundSound();
  sound->PlayMuteSound();
  sound->PlayRunningOutofTimeSound();
  sound->coinsSound = Clip("coins");
  sound->PlayCoinsSound();
  EXPECT_FALSE(sound->isSound);
  EXPECT_TRUE(main->mute);
  EXPECT_TRUE(loop->mute);
  // Muted sounds are still recorded, but at volume 0. The music is left out because it started
  // before the mute.
  for (const AudioEvent& event : recorder.Events())
    if (event.clip != "game_music") {
      EXPECT_EQ(event.volume, 0) << event.clip << " was heard while muted";
    }
  // The default of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(PlayerPrefs::GetInt("soundEnabled", -1), 0);

  sound->PlayUnMuteSound();
  EXPECT_TRUE(sound->isSound);
  EXPECT_FALSE(main->mute);
  EXPECT_FALSE(loop->mute);
  EXPECT_EQ(PlayerPrefs::GetInt("soundEnabled", -1), 1);
}

TEST_F(SoundManagerTest, AStoredSoundOffMutesTheNextStart) {
  sound->PlayMuteSound();
  scene.DestroyImmediate(&sound->node());
  // The singleton must be forgotten before a second service is made. The preferences belong to run
  // and outlive the destroyed node, so the new service reads the stored choice.
  Singleton<SoundManager>::ResetForTests();
  CreateService();
  EXPECT_FALSE(sound->isSound);
  EXPECT_TRUE(main->mute);
  EXPECT_TRUE(loop->mute);
}

// Both calls swap the clip on a stopped source without starting it, so ResumeSound plays whichever
// clip was set last.
TEST_F(SoundManagerTest, EndAndMenuMusicOnlyChangeTheClipUntilResumed) {
  sound->PlayEndGameSound();
  EXPECT_FALSE(main->isPlaying());
  EXPECT_EQ(MainClip(), "end_music");
  sound->PlayMenuBackgroundSound();
  EXPECT_FALSE(main->isPlaying());
  EXPECT_EQ(MainClip(), "menu_music");
  sound->ResumeSound();
  EXPECT_EQ(recorder.CountPlays("menu_music"), 1);
  main->Stop();
  sound->PlayBackgroundSound();
  EXPECT_EQ(MainClip(), "game_music");
}

TEST_F(SoundManagerTest, UnassignedClipsAreSilentAndAMissingItemClipIsNamed) {
  sound->warningSound = Clip("warning");
  sound->PlayTrashSound();
  sound->PlayButtonClickSound();
  // Two calls with only the warning clip assigned give one event. The assertion stops the test
  // here because the next lines index into the list.
  ASSERT_EQ(recorder.Events().size(), 1u);
  EXPECT_EQ(recorder.Events()[0].kind, AudioEvent::OneShot);
  EXPECT_EQ(recorder.Events()[0].clip, "warning");

  sound->burgerItemsSounds = {Clip("item_1"), Clip("item_2")};
  sound->PlayBurgerItemSound(1);
  // Indices count from zero: with two entries, 1 plays item_2 and 2 is just past the end. A bad
  // index logs an error and adds no event, so the total stays at two.
  sound->PlayBurgerItemSound(2);
  sound->PlayAdonsSound(-1);
  EXPECT_EQ(recorder.CountPlays("item_2"), 1);
  EXPECT_EQ(recorder.Events().size(), 2u);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "burgerItemsSounds has no entry 2 (it holds 2)"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "adonsItemsSounds has no entry -1"));
}

// On the shipped game, where the Timer round fades the menu music out as it starts.
struct MusicRun : GameRun {
  // Looks the service up on every call and dereferences it unchecked, so the game must have been
  // started first.
  AudioSource& Music() { return *SoundManager::Instance()->mainSource(); }
};

TEST(RoundMusic, ARoundLeftDuringItsFadeKeepsTheMenuMusic) {
  // Both moments fall inside the two-second fade, at about a quarter and half of the way down.
  for (const float leaveAfter : {0.5f, 1.0f}) {
    SCOPED_TRACE(leaveAfter);
    MusicRun run;
    run.StartGame();
    PlayerPrefs::SetInt("TotalDaysCount", 5);  // the Timer is open
    run.Frames(2);
    run.Tap("MainMenu/PlayBtn");
    const float volume = run.Music().volume;
    run.Tap("ModeSelection/Modes/TimerBtn");
    ASSERT_EQ(run.navigation().NavigationStackPeek(), GameState::TimerMode);
    run.Seconds(leaveAfter);
    EXPECT_LT(run.Music().volume, volume) << "the fade is under way";
    run.Key("Escape");  // pauses the round
    run.Key("Escape");  // and leaves it
    ASSERT_EQ(run.navigation().NavigationStackPeek(), GameState::ModeSelection);
    // Outlasts whatever remained of the fade, so a fade that survived leaving the round would have
    // stopped the music by now.
    run.Seconds(5);
    EXPECT_TRUE(run.Music().isPlaying());
    EXPECT_FLOAT_EQ(run.Music().volume, volume);
  }
}

}  // namespace
