// The video player on the FFmpeg backend with a promo video made from the game's art: the
// poster frame at opening, frames handed over one at a time at the file's pace on a play clock
// the test steps, looping, and files that do not decode, which are one logged error and never
// a crash.
#include <gtest/gtest.h>

#include <fstream>

#include "CurrentScene.h"
#include "PromoVideo.h"
#include "SteppedVideoClock.h"
#include "TempDirectory.h"
#include "platform/Log.h"
#include "platform/backend/ffmpeg/FfmpegVideoDecoder.h"
#include "platform/scene/Scene.h"
#include "platform/video/VideoPlayer.h"

namespace {

class VideoPlayerTest : public ::testing::Test {
 protected:
  VideoPlayerTest() { VideoPlayer::Install(&factory); }
  ~VideoPlayerTest() override { VideoPlayer::Install(nullptr); }

  std::filesystem::path Video() {
    const std::filesystem::path file = directory.Path() / "promo.mp4";
    // Encoded at the first call and reused by later ones in the same test.
    if (!std::filesystem::exists(file)) MakePromoVideo(file);
    return file;
  }

  // Frames taken by a frame loop that polls every `step` seconds of the play clock for
  // `seconds`, from now; each poll falls between two of the file's frame times.
  int FramesWithin(VideoDecoder& decoder, double seconds, double step) {
    const double from = clock.Now();
    clock.Set(from);  // a decoder that has just begun to play reads its start first
    VideoFrame frame;
    int frames = 0;
    for (int poll = 0; (poll + 0.5) * step < seconds; ++poll) {
      clock.Set(from + (poll + 0.5) * step);
      if (decoder.TakeFrame(frame)) {
        ++frames;
        EXPECT_EQ(frame.rgba.size(), 70u * 50u * 4u);
      }
    }
    clock.Set(from + seconds);
    return frames;
  }

  TempDirectory directory;
  SteppedVideoClock clock;
  FfmpegVideoDecoderFactory factory{clock};
  LogCapture log;
  Scene scene;
  CurrentScene installedScene{scene};
};

TEST_F(VideoPlayerTest, APreparedVideoShowsItsPosterFrameInTheTexture) {
  VideoPlayer& player = *scene.CreateNode("Player")->AddComponent<VideoPlayer>();
  player.url = Video().string();
  // Prepare alone must fill the texture; the player is not started, as the last check confirms.
  ASSERT_TRUE(player.Prepare());
  ASSERT_NE(player.texture(), nullptr);
  EXPECT_EQ(player.texture()->width(), 70);
  EXPECT_EQ(player.texture()->height(), 50);
  int opaque = 0;
  for (const std::uint8_t alpha : player.texture()->GetRawTextureData()) opaque += alpha != 0;
  EXPECT_GT(opaque, 0) << "the art is drawn";
  EXPECT_FALSE(player.isPlaying());
}

TEST_F(VideoPlayerTest, FramesComeAtTheFilesPaceOneAtATimeAndStopAtTheEndUnlessLooping) {
  std::string error;
  std::unique_ptr<VideoDecoder> decoder = factory.Open(Video().string(), error);
  ASSERT_NE(decoder, nullptr) << error;
  // The file holds ten frames, a tenth of a second apart; each loop polls past its end.
  const struct {
    double step;
    int frames;
  } loops[] = {
      {1 / 60.0, 10},  // a loop faster than the file takes every frame once
      {0.25, 5},       // a slower one takes the newest frame due at each poll, one a poll
      {0.75, 2},
  };
  for (const auto& loop : loops) {
    SCOPED_TRACE("polled every " + std::to_string(loop.step) + " s");
    decoder->Play(false);
    EXPECT_EQ(FramesWithin(*decoder, 1.5, loop.step), loop.frames);
    EXPECT_EQ(FramesWithin(*decoder, 0.5, 1 / 60.0), 0) << "the end stops a video that does not loop";
  }

  decoder->Play(true);
  EXPECT_EQ(FramesWithin(*decoder, 3.0, 1 / 60.0), 30) << "a looping video starts over after its last frame";
  decoder->Stop();
}

TEST_F(VideoPlayerTest, ALoopingVideoOfOneFrameTurnsAtAFrameRateNotAsFastAsItDecodes) {
  const std::filesystem::path still = directory.Path() / "still.mp4";
  MakePromoVideo(still, 0.1);
  std::string error;
  std::unique_ptr<VideoDecoder> decoder = factory.Open(still.string(), error);
  ASSERT_NE(decoder, nullptr) << error;
  decoder->Play(true);
  EXPECT_EQ(FramesWithin(*decoder, 1.0, 0.01), 25)
      << "a turn of one frame lasts a twenty-fifth of a second, not one poll of the frame loop";
  decoder->Stop();
}

TEST_F(VideoPlayerTest, PlayingTheBehaviourUpdatesItsTexture) {
  VideoPlayer& player = *scene.CreateNode("Player")->AddComponent<VideoPlayer>();
  player.url = Video().string();
  player.Play();
  EXPECT_TRUE(player.isPlaying());
  for (int frame = 0; frame < 30; ++frame) {
    clock.Set((frame + 0.5) / 30);
    scene.Frame(1 / 30.0f);
  }
  EXPECT_EQ(player.texture()->width(), 70);
  player.Stop();
  EXPECT_FALSE(player.isPlaying());
}

TEST_F(VideoPlayerTest, AFileThatDoesNotDecodeIsOneLoggedErrorAndNothingPlays) {
  const std::filesystem::path text = directory.Path() / "not-a-video.mp4";
  std::ofstream(text) << "not a video";
  const std::filesystem::path cut = directory.Path() / "cut.mp4";
  // The first 200 bytes of the real video: it begins like a proper file and then breaks off,
  // unlike the plain text beside it.
  std::ofstream(cut, std::ios::binary) << ReadBytes(Video()).substr(0, 200);
  for (const std::filesystem::path& file : {text, cut, directory.Path() / "absent.mp4"}) {
    SCOPED_TRACE(file.filename().string());
    // Otherwise the error of the previous file would satisfy the check for this one.
    log.Clear();
    VideoPlayer& player = *scene.CreateNode("Player")->AddComponent<VideoPlayer>();
    player.url = file.string();
    player.Play();
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(player.texture(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "does not play"));
    // The failed player stays in the scene and must survive an update, along with those from
    // earlier rounds.
    scene.Frame(0.1f);
  }
}

}  // namespace
