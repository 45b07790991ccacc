// Audio sources in a scene, on the shared mixer, without a device: plays and one-shots reach
// the installed output, isPlaying follows the game clock and the listener pause, fields set
// as plain values reach the sound by the end of the frame, and disabled or destroyed sources
// fall silent.
#include "platform/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "CurrentScene.h"
#include "TestClips.h"
#include "platform/Log.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioRecorder.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

namespace {

// Gives each test one source at "kitchen/speaker" and two ways to observe it: the recorder keeps
// the events the source reports, and Sound renders the shared mixer to show what would be heard.
class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() {
    // Game time is shared by the whole process; starting it afresh lets a test expect exact frame
    // numbers and times.
    Time::Reset();
    AudioOutput::Install(&recorder);
    speaker = scene.CreateNode("kitchen");
    // The first node becomes the parent, so speaker->parent() is the kitchen and events name the
    // source "kitchen/speaker".
    speaker = scene.CreateNode("speaker", speaker);
    source = speaker->AddComponent<AudioSource>();
  }
  // The pause is shared too, so a test that ends while paused would otherwise hold the clips of
  // the next one.
  ~AudioSourceTest() override { AudioListener::SetPause(false); }

  void Step(float seconds) { scene.Frame(seconds); }
  void StepFor(float seconds) {
    // The small margin keeps a rounding remainder from adding a frame: 0.2 s is four frames of
    // 0.05 s.
    for (float left = seconds; left > 1e-4f; left -= 0.05f) Step(0.05f);
  }
  // What the shared mixer makes now, left channel of one frame.
  float Sound() { return Left(RenderFrames(Mixer::Shared(), 1), 0); }

  // Declared before the scene, so it is destroyed after it and is still there while the sources
  // go.
  AudioRecorder recorder;
  Scene scene;
  CurrentScene installedScene{scene};
  Node* speaker;
  AudioSource* source;
  // A quarter of a second at 0.5.
  std::shared_ptr<AudioClip> quarter = ConstantClip("quarter", 16384, Mixer::defaultRate / 4);
};

TEST_F(AudioSourceTest, PlaysAndOneShotsAreHeardWithFrameTimeAndSource) {
  // One frame passes first, so the events below carry frame 1 and 0.05 s rather than zeros.
  Step(0.05f);
  source->volume = 0.8f;
  // The one-shot's own volume multiplies the source's: 0.8 * 0.5 = 0.4. The next call gives none
  // and is heard at 0.8.
  source->PlayOneShot(quarter, 0.5f);
  source->PlayOneShot(quarter);
  Step(0.05f);
  source->clip = quarter;
  source->Play();
  ASSERT_EQ(recorder.Events().size(), 3u);
  const AudioEvent& first = recorder.Events()[0];
  EXPECT_EQ(first.kind, AudioEvent::OneShot);
  EXPECT_EQ(first.frame, 1);
  EXPECT_NEAR(first.time, 0.05, 1e-6);
  EXPECT_EQ(first.source, "kitchen/speaker");
  EXPECT_EQ(first.clip, "quarter");
  EXPECT_FLOAT_EQ(first.volume, 0.4f);
  EXPECT_FLOAT_EQ(recorder.Events()[1].volume, 0.8f);
  EXPECT_EQ(recorder.Events()[2].kind, AudioEvent::Play);
  EXPECT_EQ(recorder.Events()[2].frame, 2);
  EXPECT_EQ(recorder.CountPlays("quarter"), 3);
}

TEST_F(AudioSourceTest, IsPlayingFollowsTheGameClock) {
  source->clip = quarter;
  source->Play();
  // The clip lasts 0.25 s, so it plays at 0.2 s and is over at 0.3 s. Nothing is rendered here, so
  // the end comes from game time, not from samples used up.
  StepFor(0.2f);
  EXPECT_TRUE(source->isPlaying());
  StepFor(0.1f);
  EXPECT_FALSE(source->isPlaying()) << "a clip that does not loop ends after its length";

  source->loop = true;
  source->Play();
  // Eight times the clip's length.
  StepFor(2.0f);
  EXPECT_TRUE(source->isPlaying()) << "a looping clip plays until stopped";
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(recorder.Events().back().kind, AudioEvent::Stop);
  EXPECT_EQ(recorder.Events().back().clip, "quarter");

  // Emptied so that a second Stop event would show.
  recorder.Clear();
  source->Stop();
  EXPECT_TRUE(recorder.Events().empty()) << "stopping a silent source is not heard";
}

TEST_F(AudioSourceTest, OneShotsNeverMakeTheSourcePlaying) {
  source->PlayOneShot(quarter);
  EXPECT_FALSE(source->isPlaying());
  StepFor(0.5f);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, ListenerPauseHoldsTheClipWhileGameTimePasses) {
  source->clip = quarter;
  source->Play();
  StepFor(0.1f);
  AudioListener::SetPause(true);
  EXPECT_TRUE(AudioListener::pause());
  // Four clip lengths pass while paused and must not count. The clip has played 0.1 s before and
  // 0.2 s after the next frames, and ends only once 0.3 s is reached.
  StepFor(1.0f);
  EXPECT_TRUE(source->isPlaying()) << "paused, not finished";
  AudioListener::SetPause(false);
  StepFor(0.1f);
  EXPECT_TRUE(source->isPlaying());
  StepFor(0.1f);
  EXPECT_FALSE(source->isPlaying()) << "the rest of the clip played after the pause";
}

TEST_F(AudioSourceTest, VolumeMuteAndLoopFieldsReachTheSoundByTheEndOfTheFrame) {
  source->clip = ConstantClip("music", 16384, Mixer::defaultRate);  // 0.5
  source->Play();
  EXPECT_FLOAT_EQ(Sound(), 0.5f);
  source->volume = 0.5f;
  // A frame of no length hands the fields to the mixer without moving the game clock.
  Step(0);
  EXPECT_FLOAT_EQ(Sound(), 0.25f);
  source->mute = true;
  Step(0);
  EXPECT_FLOAT_EQ(Sound(), 0.0f);
  EXPECT_TRUE(source->isPlaying()) << "muted sources play on";
  source->mute = false;
  // Limited to 1, so the clip's own 0.5 comes through unchanged.
  source->volume = 3;
  source->loop = true;
  Step(0);
  EXPECT_FLOAT_EQ(Sound(), 0.5f) << "volume stops at 1";
  // Twice the one-second clip, so it plays on only if the loop field took effect after Play.
  StepFor(2.0f);
  EXPECT_TRUE(source->isPlaying()) << "looping was switched on while playing";
}

TEST_F(AudioSourceTest, AnotherClipStopsThePlayingOne) {
  source->clip = quarter;
  source->loop = true;
  source->Play();
  // isPlaying turns false at once, while the mixer falls silent with the next frame. The old clip
  // was looping, so it cannot simply have ended.
  source->clip = ConstantClip("menu", 8192, 100);
  EXPECT_FALSE(source->isPlaying());
  Step(0);
  EXPECT_FLOAT_EQ(Sound(), 0.0f);
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(recorder.Events().back().clip, "menu");
}

TEST_F(AudioSourceTest, DisabledSourcesStopAndRefuseToPlay) {
  source->clip = quarter;
  source->loop = true;
  source->Play();
  source->SetEnabled(false);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(recorder.Events().back().kind, AudioEvent::Stop);
  recorder.Clear();

  LogCapture log;
  source->Play();
  source->PlayOneShot(quarter);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(recorder.Events().empty());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Play on the disabled or inactive source on 'kitchen/speaker'"));
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysWhenTheNodeBecomesActive) {
  Node* jukebox = scene.CreateNode("jukebox");
  // Inactive before the source is added, so its play on awake waits until the clip is set.
  jukebox->SetActive(false);
  AudioSource* music = jukebox->AddComponent<AudioSource>();
  music->clip = quarter;
  EXPECT_TRUE(recorder.Events().empty());
  jukebox->SetActive(true);
  EXPECT_TRUE(music->isPlaying());
  ASSERT_EQ(recorder.Events().size(), 1u);
  EXPECT_EQ(recorder.Events()[0].source, "jukebox");

  jukebox->SetActive(false);
  EXPECT_FALSE(music->isPlaying()) << "deactivating the node stops the source";
}

TEST_F(AudioSourceTest, DestroyedSourcesFallSilent) {
  source->clip = ConstantClip("music", 16384, Mixer::defaultRate);
  source->loop = true;
  source->Play();
  source->PlayOneShot(quarter);
  // Destroying the parent takes the speaker with it. Both the looping clip and the one-shot are
  // sounding at 0.5, so either one left over would be heard. Neither speaker nor source may be
  // used after this.
  scene.Destroy(speaker->parent());
  Step(0);
  EXPECT_FLOAT_EQ(Sound(), 0.0f);
}

TEST_F(AudioSourceTest, ADestroyedRecorderLeavesNoOutputAndAPlayIsAClearError) {
  {
    AudioRecorder inner;
    // Takes the place of the fixture's recorder. When inner is destroyed the earlier one does not
    // come back, so the next play throws and the fixture's count stays 0.
    AudioOutput::Install(&inner);
    source->PlayOneShot(quarter);
    EXPECT_EQ(inner.CountPlays("quarter"), 1);
  }
  EXPECT_THROW(source->PlayOneShot(quarter), std::logic_error);
  EXPECT_EQ(recorder.CountPlays("quarter"), 0);
  // Installed again so that the fixture is torn down with an output in place, as in the other
  // tests.
  AudioOutput::Install(&recorder);
}

}  // namespace
