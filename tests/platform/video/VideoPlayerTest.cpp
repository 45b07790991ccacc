// The video player on the FFmpeg backend with a promo video made from the game's art: the
// poster frame at opening, frames handed over one at a time at the file's pace, looping,
// and files that do not decode, which are one logged error and never a crash.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "PromoVideo.h"
#include "TempDirectory.h"
#include "platform/Log.h"
#include "platform/backend/ffmpeg/FfmpegVideoDecoder.h"
#include "platform/scene/Scene.h"
#include "platform/video/VideoPlayer.h"

namespace {

// Makes a short video in a temporary directory and plays it through FFmpeg, either straight from a
// decoder or through a VideoPlayer on a scene node. The fixture installs its decoder factory for
// the players and takes it out again at the end. The decoder tests count the frames handed over in
// a stretch of real time, so their limits are ranges and not exact numbers. The player tests look
// at the texture, the playing state and the captured log.
class VideoPlayerTest : public ::testing::Test {
 protected:
  VideoPlayerTest() { VideoPlayer::Use(&factory); }
  // Runs before the members are destroyed, so VideoPlayer never holds a pointer to a dead factory.
  ~VideoPlayerTest() override { VideoPlayer::Use(nullptr); }

  std::filesystem::path Video() {
    const std::filesystem::path file = directory.Path() / "promo.mp4";
    // Encoded at the first call and reused by later ones in the same test.
    if (!std::filesystem::exists(file)) MakePromoVideo(file);
    return file;
  }

  // Frames taken by the decoder within `seconds` of real time, polled like a frame loop.
  static int FramesWithin(VideoDecoder& decoder, double seconds) {
    VideoFrame frame;
    int frames = 0;
    // The steady clock cannot jump when the system time is changed.
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      if (decoder.TakeFrame(frame)) {
        ++frames;
        // Four bytes a pixel without row padding: 70 * 50 * 4 = 14000.
        EXPECT_EQ(frame.rgba.size(), 70u * 50u * 4u);
      }
      // About 60 polls a second, far more than the video has frames, so most polls should find
      // nothing new.
      std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    return frames;
  }

  TempDirectory directory;
  FfmpegVideoDecoderFactory factory;
  LogCapture log;
  Scene scene;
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
  decoder->Play(false);
  // Long enough for the whole video to run out, which the zero count below relies on.
  const int played = FramesWithin(*decoder, 1.6);
  EXPECT_GE(played, 5) << "a frame loop polling at 60 a second sees most of the ten frames";
  EXPECT_LE(played, 10) << "never more than the file holds";
  EXPECT_EQ(FramesWithin(*decoder, 0.3), 0) << "the end stops a video that does not loop";

  decoder->Play(true);
  // This count is thrown away: it lets the first pass go by, so that frames seen afterwards must
  // come from a repeat.
  FramesWithin(*decoder, 1.2);
  EXPECT_GT(FramesWithin(*decoder, 0.5), 0) << "a looping video starts over";
  decoder->Stop();
}

TEST_F(VideoPlayerTest, ALoopingVideoOfOneFrameTurnsAtAFrameRateNotAsFastAsItDecodes) {
  const std::filesystem::path still = directory.Path() / "still.mp4";
  // A tenth of a second holds just one frame.
  MakePromoVideo(still, 0.1);
  std::string error;
  std::unique_ptr<VideoDecoder> decoder = factory.Open(still.string(), error);
  ASSERT_NE(decoder, nullptr) << error;
  decoder->Play(true);
  const int frames = FramesWithin(*decoder, 1.0);
  EXPECT_GE(frames, 5) << "the one frame still comes round";
  // At 1/25 second a turn, one second gives about 25 frames. A decoder that looped without waiting
  // could deliver one at every poll, around 60.
  EXPECT_LE(frames, 30) << "a turn of one frame lasts a twenty-fifth of a second, not one poll of the frame loop";
  decoder->Stop();
}

TEST_F(VideoPlayerTest, PlayingTheBehaviourUpdatesItsTexture) {
  VideoPlayer& player = *scene.CreateNode("Player")->AddComponent<VideoPlayer>();
  player.url = Video().string();
  player.Play();
  EXPECT_TRUE(player.isPlaying());
  for (int frame = 0; frame < 30; ++frame) {
    scene.Frame(1 / 30.0f);
    // The decoder keeps real time, so the loop sleeps about as long as the scene time it steps;
    // without the sleep the 30 frames would be over almost at once.
    std::this_thread::sleep_for(std::chrono::milliseconds(33));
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
