// Streamed clips: a long file stays in its file and plays through a clip stream, and what the
// mixer makes of it is the decoded clip's output to the sample, across the ring's wrap and the
// loop's seam, through fades, loop changes, skips and other rates; a stream that runs dry holds
// its voice, and a file that is gone or cut short is a warning, never a crash or a voice
// that waits for ever.
#include "platform/audio/ClipStream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>

#include "TempDirectory.h"
#include "TestClips.h"
#include "platform/Log.h"
#include "platform/audio/AudioClips.h"

namespace {

void Put16(std::ofstream& out, uint32_t value) {
  const char bytes[] = {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8 & 0xFF)};
  out.write(bytes, 2);
}
void Put32(std::ofstream& out, uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

// A 16-bit WAV of `frames` frames whose samples wander over the whole range, with a chunk before
// the samples, so the samples start at an odd place in the file.
std::filesystem::path WriteWav(const std::filesystem::path& file, int channels, int rate, int frames) {
  std::ofstream out(file, std::ios::binary);
  const uint32_t dataBytes = static_cast<uint32_t>(frames * channels * 2);
  out.write("RIFF", 4);
  Put32(out, 4 + 8 + 16 + 8 + 6 + 8 + dataBytes);
  out.write("WAVEfmt ", 8);
  Put32(out, 16);
  Put16(out, 1);
  Put16(out, static_cast<uint32_t>(channels));
  Put32(out, static_cast<uint32_t>(rate));
  Put32(out, static_cast<uint32_t>(rate * channels * 2));
  Put16(out, static_cast<uint32_t>(channels * 2));
  Put16(out, 16);
  out.write("LIST", 4);
  Put32(out, 6);
  out.write("notes!", 6);
  out.write("data", 4);
  Put32(out, dataBytes);
  uint32_t state = 12345;
  for (int i = 0; i < frames * channels; ++i) {
    state = state * 1103515245u + 12345u;
    Put16(out, state >> 16);
  }
  return file;
}

struct Pair {
  std::shared_ptr<AudioClip> held;
  std::shared_ptr<AudioClip> streamed;
};

Pair LoadBoth(const std::filesystem::path& file) {
  std::string error;
  Pair pair{AudioClip::LoadWav(file, error, UINT64_MAX), AudioClip::LoadWav(file, error, 0)};
  EXPECT_TRUE(pair.held && pair.streamed) << error;
  return pair;
}

// Two mixers fed the same commands, one with the decoded clip and one with the streamed one.
class StreamedBesideHeld : public ::testing::Test {
 protected:
  Mixer held;
  Mixer streamed;
  int heldSource = held.OpenSource();
  int streamedSource = streamed.OpenSource();
  long frame = 0;

  void Both(const std::function<void(Mixer&, int)>& command) {
    command(held, heldSource);
    command(streamed, streamedSource);
  }
  // Renders both in device-sized buffers, the stream filled before each, and compares them bit
  // for bit.
  void RenderAndCompare(int frames, int buffer = 512) {
    for (int done = 0; done < frames; done += buffer) {
      streamed.FillStreams();
      const std::vector<float> expected = RenderFrames(held, buffer);
      const std::vector<float> actual = RenderFrames(streamed, buffer);
      ASSERT_EQ(std::memcmp(expected.data(), actual.data(), expected.size() * sizeof(float)), 0)
          << "the outputs part in the buffer from frame " << frame;
      frame += buffer;
    }
  }
};

TEST_F(StreamedBesideHeld, LongFilesStreamAndPlayAsDecodedAcrossRingAndSeam) {
  TempDirectory dir;
  struct Case {
    const char* what;
    int channels;
    int rate;
    int frames;
  };
  // Longer than the ring, so both the ring and the loop wrap; rates that step by more and by less
  // than a frame.
  const Case cases[] = {
      {"stereo at the mixer's rate", 2, 44100, 100003},
      {"mono at 48 kHz", 1, 48000, 70001},
      {"stereo at 22.05 kHz", 2, 22050, 30011},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Pair clips = LoadBoth(WriteWav(dir.Path() / "music.wav", c.channels, c.rate, c.frames));
    ASSERT_FALSE(clips.held->streamed());
    ASSERT_TRUE(clips.streamed->streamed());
    EXPECT_EQ(clips.streamed->frames(), c.frames);
    EXPECT_EQ(clips.streamed->frequency(), c.rate);
    EXPECT_TRUE(clips.streamed->data().empty()) << "a streamed clip holds no samples";

    held.Play(heldSource, clips.held, true);
    streamed.Play(streamedSource, clips.streamed, true);
    RenderAndCompare(300 * 512);
    // A fade in steps, as the music's fades go.
    for (int step = 10; step >= 0; --step) {
      Both([&](Mixer& mixer, int source) { mixer.SetGain(source, static_cast<float>(step) / 10.0f); });
      RenderAndCompare(2048);
    }
    Both([&](Mixer& mixer, int source) { mixer.SetGain(source, 1.0f); });
    // The loop let go: the clip ends at the end of this turn, at the same frame in both.
    Both([&](Mixer& mixer, int source) { mixer.SetLoop(source, false); });
    for (int i = 0; i < 400 && held.IsPlaying(heldSource); ++i) {
      RenderAndCompare(512);
      EXPECT_EQ(held.IsPlaying(heldSource), streamed.IsPlaying(streamedSource)) << "at frame " << frame;
    }
    EXPECT_FALSE(streamed.IsPlaying(streamedSource));
  }
}

TEST_F(StreamedBesideHeld, SkippingAheadIsFollowedByTheStream) {
  TempDirectory dir;
  const Pair clips = LoadBoth(WriteWav(dir.Path() / "music.wav", 2, 44100, 90001));
  held.Play(heldSource, clips.held, true);
  streamed.Play(streamedSource, clips.streamed, true);
  RenderAndCompare(4096);
  // Past the ring and over the seam: what was read ahead is not what plays next.
  Both([](Mixer& mixer, int) { mixer.Skip(250000); });
  RenderAndCompare(8192);
  // A short hop over the seam, into frames the ring already holds from the turn before.
  Both([](Mixer& mixer, int) { mixer.Skip(20000); });
  RenderAndCompare(8192);
  // One-shots and restarts through the same stream.
  Both([&](Mixer& mixer, int source) { mixer.PlayOneShot(source, ConstantClip("tap", 4096, 700), 1); });
  RenderAndCompare(2048);
  // Played again: from the start, through a stream of its own while the old one winds down.
  held.Play(heldSource, clips.held, false);
  streamed.Play(streamedSource, clips.streamed, false);
  RenderAndCompare(8192);
}

TEST(ClipStream, ADryStreamHoldsItsVoiceUntilItsFramesArrive) {
  TempDirectory dir;
  const Pair clips = LoadBoth(WriteWav(dir.Path() / "music.wav", 1, 44100, 80000));
  Mixer held;
  Mixer streamed;
  held.Play(held.OpenSource(), clips.held, false);
  streamed.Play(streamed.OpenSource(), clips.streamed, false);
  // Nothing read yet: silence, and the voice has not moved.
  const std::vector<float> dry = RenderFrames(streamed, 512);
  EXPECT_EQ(dry, std::vector<float>(dry.size(), 0.0f));
  streamed.FillStreams();
  EXPECT_EQ(RenderFrames(streamed, 512), RenderFrames(held, 512)) << "the music starts from its first frame";
}

TEST(ClipStream, BeyondTheStreamsOrWithItsFileGoneAClipIsAWarningAndNothingPlays) {
  TempDirectory dir;
  const Pair clips = LoadBoth(WriteWav(dir.Path() / "music.wav", 2, 44100, 80000));
  std::filesystem::remove(dir.Path() / "music.wav");
  LogCapture log;
  Mixer mixer;
  const int source = mixer.OpenSource();
  EXPECT_FALSE(mixer.Play(source, clips.streamed, true));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "cannot open")) << "the warning names the file";
  EXPECT_FALSE(mixer.IsPlaying(source));
  mixer.FillStreams();
  const std::vector<float> out = RenderFrames(mixer, 512);
  EXPECT_EQ(out, std::vector<float>(out.size(), 0.0f));

  const Pair others = LoadBoth(WriteWav(dir.Path() / "other.wav", 2, 44100, 80000));
  for (int i = 0; i < Mixer::maxStreams; ++i) EXPECT_TRUE(mixer.Play(mixer.OpenSource(), others.streamed, true));
  EXPECT_FALSE(mixer.Play(mixer.OpenSource(), others.streamed, true));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "streams are busy; 'other' is not played"));
}

TEST(ClipStream, AFileCutShortWhilePlayingEndsItsVoiceWithAWarning) {
  TempDirectory dir;
  const std::filesystem::path file = WriteWav(dir.Path() / "music.wav", 1, 44100, 200000);
  const Pair clips = LoadBoth(file);
  LogCapture log;
  Mixer mixer;
  const int source = mixer.OpenSource();
  ASSERT_TRUE(mixer.Play(source, clips.streamed, true));
  mixer.FillStreams();  // a ring's worth is read
  std::filesystem::resize_file(file, 1000);
  for (int done = 0; done < 100000; done += 512) {
    mixer.FillStreams();
    RenderFrames(mixer, 512);
  }
  EXPECT_FALSE(mixer.IsPlaying(source)) << "the voice played what was read, then ended";
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "went wrong; 'music' stops"));
}

TEST(ClipStream, TheGamesMusicStreamsAndItsSoundsAreHeld) {
  for (const char* music : {"sounds/menu_music", "sounds/game_music", "sounds/end_music"}) {
    const auto clip = AudioClips::Load(music);
    ASSERT_TRUE(clip) << music;
    EXPECT_TRUE(clip->streamed()) << music;
    EXPECT_GT(clip->length(), 10.0f) << music;
  }
  const auto coins = AudioClips::Load("sounds/coins");
  ASSERT_TRUE(coins);
  EXPECT_FALSE(coins->streamed());
}

}  // namespace
