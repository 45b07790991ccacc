// The mixer: one-shots overlap and sum, loops wrap sample-exact and stop dead, gain and mute
// stay on their source, the listener pause holds every voice in place, clips of other rates
// play at their own speed, voices are reused after they end, and the two threads can hammer
// it at once without the audio side ever touching a freed clip.
#include "platform/audio/Mixer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "TestClips.h"
#include "platform/Log.h"

namespace {

// Drives a Mixer the way a game and an audio device do together: commands name a source id, and
// Render or Skip then moves the voices on by a counted number of frames. Since nothing else moves
// a voice in the single-threaded tests, the frame at which a clip starts, wraps or ends can be
// worked out exactly. The clips are constants, which show which voices sound by their sum, or
// ramps, which show where a voice stands. Each test gets a fresh mixer with one open source. The
// last test alone renders from a second thread.
class MixerTest : public ::testing::Test {
 protected:
  std::unique_ptr<Mixer> mixer = std::make_unique<Mixer>();
  // Has to be declared below `mixer`: members are initialised in order, and this one calls into
  // it.
  int source = mixer->OpenSource();
};

TEST_F(MixerTest, OneShotsOverlapAndSum) {
  mixer->PlayOneShot(source, ConstantClip("long", 8192, 100), 1);  // 0.25
  mixer->PlayOneShot(source, ConstantClip("short", 4096, 50), 1);  // 0.125
  std::vector<float> out = RenderFrames(*mixer, 120);
  EXPECT_FLOAT_EQ(Left(out, 0), 0.375f);
  EXPECT_FLOAT_EQ(Right(out, 49), 0.375f);
  EXPECT_FLOAT_EQ(Left(out, 50), 0.25f);
  EXPECT_FLOAT_EQ(Left(out, 99), 0.25f);
  EXPECT_FLOAT_EQ(Left(out, 100), 0.0f);

  // A one-shot sent between two renders starts with the next one, on top of what sounds.
  mixer->PlayOneShot(source, ConstantClip("first", 8192, 100), 1);
  // Uses up 30 of the first clip's 100 frames, so 70 are left when the second joins: frames 0 to
  // 69 of the next buffer hold both, and frame 70 only the second.
  RenderFrames(*mixer, 30);
  mixer->PlayOneShot(source, ConstantClip("second", 8192, 100), 1);
  out = RenderFrames(*mixer, 100);
  EXPECT_FLOAT_EQ(Left(out, 0), 0.5f);
  EXPECT_FLOAT_EQ(Left(out, 69), 0.5f);
  EXPECT_FLOAT_EQ(Left(out, 70), 0.25f);
  EXPECT_FALSE(mixer->IsPlaying(source)) << "one-shots never count as the source playing";
}

// The renders of 5 frames do not divide the 7-frame clip, so the wrap falls at a different place
// in the buffers: frame 7 is index 2 of the second render, frame 14 index 4 of the third.
TEST_F(MixerTest, LoopWrapsSampleExactAcrossRenders) {
  mixer->Play(source, RampClip("ramp", 7), true);
  for (int render = 0; render < 4; ++render) {
    const std::vector<float> out = RenderFrames(*mixer, 5);
    for (int i = 0; i < 5; ++i) {
      const int frame = render * 5 + i;
      EXPECT_FLOAT_EQ(Left(out, i), RampValue(frame % 7)) << "frame " << frame;
      EXPECT_FLOAT_EQ(Right(out, i), RampValue(frame % 7)) << "frame " << frame;
    }
  }
  EXPECT_TRUE(mixer->IsPlaying(source));

  // Looping switched off mid-play: the clip finishes its current turn and ends.
  mixer->SetLoop(source, false);
  // The 20 frames rendered so far are two whole turns and 6 frames of the third, so a single frame
  // of the clip is left to play.
  const std::vector<float> out = RenderFrames(*mixer, 10);  // frames 20..29; the turn ends at 21
  EXPECT_FLOAT_EQ(Left(out, 0), RampValue(6));
  EXPECT_FLOAT_EQ(Left(out, 1), 0.0f);
  EXPECT_FALSE(mixer->IsPlaying(source));
}

TEST_F(MixerTest, StoppedLoopIsSilentAndNotPlaying) {
  mixer->Play(source, ConstantClip("alarm", 8192, 10), true);
  RenderFrames(*mixer, 25);
  mixer->Stop(source);
  EXPECT_FALSE(mixer->IsPlaying(source)) << "the main thread sees the stop at once";
  for (float sample : RenderFrames(*mixer, 50)) ASSERT_EQ(sample, 0.0f);
}

// Both kinds of voice share one source here, and IsPlaying must follow the one from Play alone.
// The click is longer than the music, so it is still sounding when the answer turns false.
TEST_F(MixerTest, PlayingIsTheClipPlayStartedUntilItEnds) {
  mixer->Play(source, ConstantClip("music", 8192, 40), false);
  mixer->PlayOneShot(source, ConstantClip("click", 8192, 100), 1);
  RenderFrames(*mixer, 39);
  EXPECT_TRUE(mixer->IsPlaying(source));
  RenderFrames(*mixer, 1);
  EXPECT_FALSE(mixer->IsPlaying(source)) << "ended on its last frame, while the one-shot still sounds";

  // StopClip silences the played clip only; Stop silences the one-shots too.
  mixer->Play(source, ConstantClip("music", 8192, 1000), true);
  // Comes before any render, so the restarted music is never heard. The click has played 40 of its
  // 100 frames and is what remains at 0.25.
  mixer->StopClip(source);
  std::vector<float> out = RenderFrames(*mixer, 10);
  EXPECT_FLOAT_EQ(Left(out, 0), 0.25f) << "the one-shot alone";
  // The click has 50 frames left at this point, so the silence that follows comes from Stop and
  // not from the clip running out.
  mixer->Stop(source);
  out = RenderFrames(*mixer, 10);
  EXPECT_FLOAT_EQ(Left(out, 0), 0.0f);
}

TEST_F(MixerTest, PlayAgainRestartsFromTheBeginning) {
  mixer->Play(source, RampClip("ramp", 100), false);
  RenderFrames(*mixer, 30);
  // Without the replacement the next frame would be RampValue(30) from the first voice plus
  // RampValue(0) from the second.
  mixer->Play(source, RampClip("ramp", 100), false);
  const std::vector<float> out = RenderFrames(*mixer, 1);
  EXPECT_FLOAT_EQ(Left(out, 0), RampValue(0)) << "the first voice is replaced, not mixed on";
}

TEST_F(MixerTest, GainAndMuteStayOnTheirSource) {
  const int other = mixer->OpenSource();
  mixer->Play(source, ConstantClip("music", 16384, 100), true);       // 0.5
  mixer->PlayOneShot(other, ConstantClip("click", 8192, 100), 0.5f);  // 0.25 times 0.5
  // Set after Play, so it has to reach a voice that was already started: 0.5 times 0.5 gives 0.25.
  // The click on the other source keeps its own volume of 0.125.
  mixer->SetGain(source, 0.5f);
  std::vector<float> out = RenderFrames(*mixer, 10);
  EXPECT_FLOAT_EQ(Left(out, 0), 0.25f + 0.125f);

  mixer->SetGain(source, 0);  // muted: the other source is untouched
  out = RenderFrames(*mixer, 10);
  EXPECT_FLOAT_EQ(Left(out, 0), 0.125f);
  EXPECT_TRUE(mixer->IsPlaying(source)) << "a muted source still plays";
}

// Render and Skip both have to leave a paused voice alone. The ramp has 90 frames left when the
// pause begins, so either the 200 rendered frames or the 50000 skipped ones would end it if they
// counted.
TEST_F(MixerTest, ListenerPauseSilencesEverythingAndKeepsPositions) {
  const int other = mixer->OpenSource();
  mixer->Play(source, RampClip("ramp", 100), false);
  mixer->Play(other, ConstantClip("music", 8192, 1000), true);
  RenderFrames(*mixer, 10);
  mixer->SetPaused(true);
  // Sent during the pause, so it waits with the others. Its 5 frames are heard in full after the
  // pause, which is why frame 0 below has an extra 0.25 and frame 5 does not.
  mixer->PlayOneShot(source, ConstantClip("click", 8192, 5), 1);
  for (float sample : RenderFrames(*mixer, 200)) ASSERT_EQ(sample, 0.0f);
  mixer->Skip(50000);
  EXPECT_TRUE(mixer->IsPlaying(source)) << "a paused clip does not run out";

  mixer->SetPaused(false);
  const std::vector<float> out = RenderFrames(*mixer, 6);
  EXPECT_FLOAT_EQ(Left(out, 0), RampValue(10) + 0.25f + 0.25f) << "both resume where they were, with the one-shot";
  EXPECT_FLOAT_EQ(Left(out, 5), RampValue(15) + 0.25f);
}

// Away and paused are two separate switches, and sound needs both off. Clearing one while the
// other is set must not start the voices; the 40 silent frames do not count, so the ramp goes on
// at frame 10.
TEST_F(MixerTest, BeingAwayIsSilenceOfItsOwnBesideTheListenerPause) {
  mixer->Play(source, RampClip("ramp", 100), false);
  RenderFrames(*mixer, 10);
  mixer->SetAway(true);
  mixer->SetPaused(true);
  mixer->SetAway(false);
  for (float sample : RenderFrames(*mixer, 20)) ASSERT_EQ(sample, 0.0f) << "the listener pause still holds";
  mixer->SetPaused(false);
  mixer->SetAway(true);
  for (float sample : RenderFrames(*mixer, 20)) ASSERT_EQ(sample, 0.0f) << "away: silent";
  mixer->SetAway(false);
  EXPECT_FLOAT_EQ(Left(RenderFrames(*mixer, 1), 0), RampValue(10)) << "the clip goes on where it was";
}

// At half the mixer's rate each output frame moves the voice by half a sample. Output 2 lands on
// sample 1, output 3 halfway to sample 2, output 19 at 9.5 with no sample after it, and output 20
// at 10, which is the end.
TEST_F(MixerTest, ClipsOfAnotherRatePlayAtTheirOwnSpeed) {
  mixer->Play(source, RampClip("half rate", 10, Mixer::defaultRate / 2), false);
  const std::vector<float> out = RenderFrames(*mixer, 21);
  EXPECT_FLOAT_EQ(Left(out, 2), RampValue(1));
  EXPECT_FLOAT_EQ(Left(out, 3), (RampValue(1) + RampValue(2)) / 2) << "between two samples: interpolated";
  EXPECT_FLOAT_EQ(Left(out, 19), RampValue(9)) << "the last sample is held, not blended with silence";
  EXPECT_FLOAT_EQ(Left(out, 20), 0.0f);
}

// 250 frames through a 100-frame loop end at 50, and the one rendered frame moves the voice to 51.
// Skipping 48 more leaves it at 99, with its last frame still to play; one more ends it.
TEST_F(MixerTest, SkipMovesVoicesOnLikeRender) {
  mixer->Play(source, RampClip("ramp", 100), true);
  mixer->Skip(250);
  EXPECT_FLOAT_EQ(Left(RenderFrames(*mixer, 1), 0), RampValue(50));
  mixer->SetLoop(source, false);
  mixer->Skip(48);
  EXPECT_TRUE(mixer->IsPlaying(source));
  mixer->Skip(1);
  EXPECT_FALSE(mixer->IsPlaying(source));
}

// Three voices at -1 and two at 0.75 sum to -1.5. The negative limit is -32767, so the range is
// the same on both sides.
TEST_F(MixerTest, LoudSumsAreClippedNotWrapped) {
  mixer->PlayOneShot(source, ConstantClip("a", 24576, 10), 1);  // 0.75
  mixer->PlayOneShot(source, ConstantClip("b", 24576, 10), 1);
  mixer->PlayOneShot(source, ConstantClip("c", -32768, 10), 1);
  mixer->PlayOneShot(source, ConstantClip("d", -32768, 10), 1);
  mixer->PlayOneShot(source, ConstantClip("e", -32768, 10), 1);  // -3 + 1.5
  std::vector<int16_t> out(20);
  // 20 samples are 10 stereo frames, the full length of these clips. All five voices end here, so
  // the next render holds only the two new ones, which sum to 1.5.
  mixer->Render(out);
  EXPECT_EQ(out[0], -32767);
  mixer->PlayOneShot(source, ConstantClip("f", 24576, 10), 1);
  mixer->PlayOneShot(source, ConstantClip("g", 24576, 10), 1);
  mixer->Render(out);
  EXPECT_EQ(out[1], 32767);
}

TEST_F(MixerTest, VoicesRunOutAndAreReusedOnceEnded) {
  LogCapture log;
  const auto click = ConstantClip("click", 100, 10);
  for (int i = 0; i < Mixer::maxVoices; ++i) ASSERT_TRUE(mixer->PlayOneShot(source, click, 1));
  EXPECT_FALSE(mixer->PlayOneShot(source, click, 1));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "'click' is not played"));
  // Exactly the length of the clicks, so every voice ends. The plays below succeed with no other
  // call between, so a play finds ended voices by itself.
  RenderFrames(*mixer, 10);
  for (int i = 0; i < Mixer::maxVoices; ++i) ASSERT_TRUE(mixer->PlayOneShot(source, click, 1));
}

// The closed source has a looping clip that would never end by itself. OpenSource hands out the
// same id again, so a voice left over would sound on, and be reported as playing, for the new
// owner.
TEST_F(MixerTest, ClosedSourceFallsSilentAndItsChannelIsReused) {
  mixer->Play(source, ConstantClip("music", 8192, 1000), true);
  mixer->CloseSource(source);
  const int reopened = mixer->OpenSource();
  EXPECT_EQ(reopened, source);
  EXPECT_FALSE(mixer->IsPlaying(reopened));
  EXPECT_FLOAT_EQ(Left(RenderFrames(*mixer, 1), 0), 0.0f);
}

// Main thread and audio thread at once, as with a device. Clips are dropped by the main
// thread right after each play, so only the mixer keeps them alive: a sanitizer build catches
// the audio thread reading one it freed too early.
TEST_F(MixerTest, CommandsFromTheMainThreadWhileTheAudioThreadRenders) {
  LogCapture log;  // busy voices are expected here
  std::atomic<bool> running{true};
  std::thread audio([&] {
    std::vector<float> out(256 * Mixer::outputChannels);
    while (running.load()) mixer->Render(out);
  });
  // Weak pointers watch the clips without keeping them alive; a strong one here would hide a clip
  // freed too early.
  std::vector<std::weak_ptr<AudioClip>> made;
  const int other = mixer->OpenSource();
  for (int i = 0; i < 3000; ++i) {
    auto clip = ConstantClip("c" + std::to_string(i), 1000, 16 + i % 300);
    made.push_back(clip);
    mixer->PlayOneShot(source, clip, 0.5f);
    // Every fourteenth clip loops (i divisible by both 7 and 2) and ends only when it is stopped
    // or replaced.
    if (i % 7 == 0) mixer->Play(other, clip, i % 2 == 0);
    if (i % 11 == 0) mixer->StopClip(other);
    if (i % 13 == 0) mixer->SetGain(source, static_cast<float>(i % 10) / 10);
    if (i % 97 == 0) mixer->SetPaused(i % 2 == 0);
  }
  // The last pause command, at i = 2910, switches the pause on. Paused voices do not move on, so
  // without this line they would never end and their clips never be freed.
  mixer->SetPaused(false);
  // A clip left looping on this source would keep its memory until the deadline.
  mixer->Stop(other);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  auto allFreed = [&] {
    mixer->IsPlaying(source);  // collects the ends the audio thread reported
    for (const auto& clip : made)
      if (!clip.expired()) return false;
    return true;
  };
  while (!allFreed() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // The thread has to be joined before the test returns, since destroying a joinable std::thread
  // ends the program. That is also why this test uses EXPECT and no ASSERT, which would return
  // early.
  running = false;
  audio.join();
  EXPECT_TRUE(allFreed()) << "every clip is let go once its voice ended";
  EXPECT_FALSE(mixer->IsPlaying(other));
}

}  // namespace
