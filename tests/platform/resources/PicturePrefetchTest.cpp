// Decoding ahead: a picture decoded in steps of rows, or on the decoding thread, is the picture
// decoded at once, with the row decoder and without; wanted pictures are decoded in what time a
// frame leaves, or taken over from the thread, and kept while wanted; pictures no longer wanted go
// back to the idle rule.
#include "platform/resources/PicturePrefetch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>
#include <utility>
#include <vector>

#include "TempDirectory.h"
#include "platform/Log.h"
#include "platform/backend/png/PngPictureRows.h"
#include "platform/resources/PictureDecodeThread.h"
#include "platform/resources/Resources.h"
#include "platform/time/Time.h"

namespace {

std::vector<uint32_t> All(const Image& image) { return {image.Pixels().begin(), image.Pixels().end()}; }

// A folder of pictures as the resources' root, with the row decoder `opener` installed.
class Pictures : public ::testing::TestWithParam<PictureRows::Opener> {
 protected:
  void SetUp() override {
    oldRoot = Resources::Root();
    Resources::Install(dir.Path());
    PictureRows::Install(GetParam());
  }
  void TearDown() override {
    PictureRows::Install(nullptr);
    Resources::Install(oldRoot);
  }

  // A `width` x `height` picture with soft and opaque parts, saved as NAME.png and loaded.
  std::shared_ptr<Texture2D> Picture(const std::string& name, int width, int height) {
    Image picture(width, height);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        picture.Set(x, y, {uint8_t(x * 7), uint8_t(y * 3), uint8_t(x ^ y), uint8_t(x < width / 2 ? 255 : x * 11)});
    std::string error;
    EXPECT_TRUE(picture.SavePng((dir.Path() / (name + ".png")).string(), error)) << error;
    return Resources::LoadTexture(name, &error);
  }
  // A 16 x 16 picture whose file has a good header and a broken body, loaded as "broken".
  std::shared_ptr<Texture2D> BrokenPicture() {
    Picture("good", 16, 16);
    std::string bytes;
    {
      std::ifstream in(dir.Path() / "good.png", std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::ofstream(dir.Path() / "broken.png", std::ios::binary) << bytes.substr(0, 33) << std::string(40, 'x');
    std::string error;
    auto broken = Resources::LoadTexture("broken", &error);
    EXPECT_TRUE(broken) << error;
    return broken;
  }
  // What drawing the picture's file at once gives.
  Image AtOnce(const std::string& name) {
    std::string error;
    Image expected = Image::LoadFile((dir.Path() / (name + ".png")).string(), error);
    expected.Premultiply();
    return expected;
  }

  TempDirectory dir;
  std::filesystem::path oldRoot;
};

}  // namespace

TEST_P(Pictures, DecodingAheadInStepsGivesThePictureDecodedAtOnce) {
  const auto picture = Picture("steps", 40, 23);
  ASSERT_TRUE(picture);
  EXPECT_FALSE(picture->IsDecoded());
  int steps = 1;
  while (!picture->DecodeAhead(5)) ++steps;
  EXPECT_EQ(steps, 5) << "23 rows, 5 at a time";
  EXPECT_TRUE(picture->IsDecoded());
  const Image expected = AtOnce("steps");
  EXPECT_EQ(All(picture->Drawable()), All(expected));
  ASSERT_EQ(picture->Drawable().Coverage().size(), expected.Coverage().size());
  EXPECT_TRUE(picture->Drawable().IsOpaque({0, 0, 20, 23}));
  EXPECT_FALSE(picture->Drawable().IsOpaque({0, 0, 21, 23}));
}

// Half decoded and then drawn, or let go half decoded: the picture is still the file's.
TEST_P(Pictures, AHalfDecodedPictureIsFinishedOrStartedAgainWhenDrawn) {
  const auto picture = Picture("half", 30, 30);
  ASSERT_TRUE(picture);
  const Image expected = AtOnce("half");
  EXPECT_FALSE(picture->DecodeAhead(16));
  EXPECT_EQ(All(picture->Drawable()), All(expected));
  EXPECT_TRUE(picture->ReleaseIdle(Time::frameCount() + 200, 120, 120));
  EXPECT_FALSE(picture->DecodeAhead(16));
  EXPECT_TRUE(picture->ReleaseIdle(Time::frameCount() + 200, 120, 120)) << "half decoded, let go";
  EXPECT_FALSE(picture->IsDecoded());
  EXPECT_EQ(All(picture->Drawable()), All(expected));
}

TEST_P(Pictures, ABrokenBodyIsAWarningAndAClearPictureWhenDecodedAhead) {
  const auto broken = BrokenPicture();
  ASSERT_TRUE(broken);
  LogCapture log;
  while (!broken->DecodeAhead(4)) {
  }
  EXPECT_EQ(All(broken->Drawable()), std::vector<uint32_t>(16 * 16, 0));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "texture 'broken'")) << "the broken picture is named";
}

// A picture whose file is not there (yet) is not decoded ahead, so it is not made clear for
// good: its first draw finds the file, or reports it missing.
TEST_P(Pictures, AFileNotThereIsLeftForTheFirstDraw) {
  const auto later = Picture("later", 12, 9);
  const Image expected = AtOnce("later");
  std::filesystem::rename(dir.Path() / "later.png", dir.Path() / "away.png");
  LogCapture log;
  EXPECT_TRUE(later->DecodeAhead(4));
  EXPECT_FALSE(later->IsDecoded());
  EXPECT_FALSE(log.Contains(LogLevel::Warning, "later"));
  std::filesystem::rename(dir.Path() / "away.png", dir.Path() / "later.png");
  EXPECT_EQ(All(later->Drawable()), All(expected));
}

TEST_P(Pictures, WantedPicturesAreDecodedInTheTimeGivenAndKeptWhileWanted) {
  const auto first = Picture("first", 64, 64);
  const auto second = Picture("second", 64, 64);
  const auto later = Picture("later", 8, 8);
  PicturePrefetch::Want({first, nullptr, second, first});
  PicturePrefetch::Work(PicturePrefetch::Clock::now());
  EXPECT_FALSE(first->IsDecoded()) << "no time left in the frame: a few rows only";
  EXPECT_FALSE(PicturePrefetch::Done());
  for (int frame = 0; frame < 3; ++frame) PicturePrefetch::Work(PicturePrefetch::Clock::now());
  EXPECT_TRUE(first->IsDecoded()) << "64 rows in four frames";
  EXPECT_FALSE(second->IsDecoded());
  PicturePrefetch::Work(PicturePrefetch::Clock::now() + std::chrono::seconds(60));
  EXPECT_TRUE(PicturePrefetch::Done());
  EXPECT_TRUE(first->IsDecoded() && second->IsDecoded());
  EXPECT_EQ(All(second->Drawable()), All(AtOnce("second")));

  const long far = Time::frameCount() + 10000;
  EXPECT_FALSE(first->ReleaseIdle(far, 120, 120)) << "wanted pictures stay decoded, never drawn";
  PicturePrefetch::Want({second, later});
  EXPECT_TRUE(first->ReleaseIdle(far, 120, 120)) << "no longer wanted: the idle rule lets it go";
  EXPECT_FALSE(second->ReleaseIdle(far, 120, 120));
  PicturePrefetch::Finish();
  EXPECT_TRUE(later->IsDecoded());
  PicturePrefetch::Clear();
  EXPECT_TRUE(second->ReleaseIdle(far, 120, 120));
}

// A picture its screen no longer wants goes soon after it is last drawn; one no screen ever
// wanted keeps the long rule. Decoding ahead waits for the pictures left behind to go, so the
// next screens' pictures do not pile up on them, but not for long.
TEST_P(Pictures, PicturesLeftBehindGoSoonAndDecodingAheadWaitsForThem) {
  const auto old = Picture("old", 32, 32);
  const auto other = Picture("other", 8, 8);
  const auto next = Picture("next", 32, 32);
  PicturePrefetch::Want({old});
  PicturePrefetch::Finish();
  other->Drawable();
  const long drawn = Time::frameCount();
  old->Drawable();
  PicturePrefetch::Want({next});
  EXPECT_TRUE(old->IsLeftBehind());
  EXPECT_FALSE(other->IsLeftBehind()) << "never wanted";
  PicturePrefetch::Work(PicturePrefetch::Clock::now() + std::chrono::seconds(60));
  EXPECT_FALSE(next->IsDecoded()) << "waits while the picture left behind is there";
  EXPECT_FALSE(old->ReleaseIdle(drawn + 9, 120, 10));
  EXPECT_TRUE(old->ReleaseIdle(drawn + 10, 120, 10)) << "left behind: ten frames";
  EXPECT_FALSE(other->ReleaseIdle(drawn + 10, 120, 10)) << "the idle rule";
  EXPECT_FALSE(old->IsLeftBehind());
  PicturePrefetch::Work(PicturePrefetch::Clock::now() + std::chrono::seconds(60));
  EXPECT_TRUE(next->IsDecoded()) << "gone: decoding ahead goes on";

  // Still drawn (by a screen over it), the picture left behind holds decoding ahead back for
  // kMostWaitFrames frames at most.
  const auto later = Picture("later", 32, 32);
  PicturePrefetch::Want({next});
  next->Drawable();
  PicturePrefetch::Want({later});
  for (long frame = 1; frame < PicturePrefetch::kMostWaitFrames; ++frame) Time::Advance(0.016f);
  PicturePrefetch::Work(PicturePrefetch::Clock::now() + std::chrono::seconds(60));
  EXPECT_FALSE(later->IsDecoded());
  Time::Advance(0.016f);
  PicturePrefetch::Work(PicturePrefetch::Clock::now() + std::chrono::seconds(60));
  EXPECT_TRUE(later->IsDecoded()) << "waited long enough";
  EXPECT_TRUE(next->IsLeftBehind());
  PicturePrefetch::Clear();
}

// On the decoding thread, with the thread started for the test and ended after it.
class OnTheThread : public Pictures {
 protected:
  void SetUp() override {
    Pictures::SetUp();
    PictureDecodeThread::Start();
  }
  void TearDown() override {
    PicturePrefetch::Clear();
    PictureDecodeThread::Stop();
    Pictures::TearDown();
  }
  // Frames until the wanted pictures are taken over; a frame waits for nothing.
  static void WorkUntilDone() {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!PicturePrefetch::Done() && std::chrono::steady_clock::now() < giveUp) {
      PicturePrefetch::Work(PicturePrefetch::Clock::now());
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
};

TEST_P(OnTheThread, WantedPicturesAreTheFilesPicturesTakenOverByALaterFrame) {
  const auto first = Picture("first", 300, 200);
  const auto second = Picture("second", 40, 23);
  PicturePrefetch::Want({first, second});
  PicturePrefetch::Work(PicturePrefetch::Clock::now());
  EXPECT_FALSE(first->IsDecoded() || second->IsDecoded()) << "queued: the frame decodes nothing";
  EXPECT_TRUE(first->IsDecoding());
  WorkUntilDone();
  ASSERT_TRUE(PicturePrefetch::Done());
  for (const auto& [picture, name] : {std::pair{first, "first"}, std::pair{second, "second"}}) {
    EXPECT_TRUE(picture->IsDecoded() && !picture->IsDecoding()) << name;
    const Image expected = AtOnce(name);
    EXPECT_EQ(All(picture->Drawable()), All(expected)) << name;
    EXPECT_EQ(picture->Drawable().Coverage().size(), expected.Coverage().size()) << name;
  }
}

// Drawn before the thread is through, a picture is the file's all the same: taken back from the
// queue and decoded by the frame, or waited for.
TEST_P(OnTheThread, APictureDrawnWhileQueuedOrDecodingIsTheFilesPicture) {
  std::vector<std::shared_ptr<Texture2D>> pictures;
  for (int i = 0; i < 6; ++i) pictures.push_back(Picture("p" + std::to_string(i), 400, 300));
  PicturePrefetch::Want(pictures);
  PicturePrefetch::Work(PicturePrefetch::Clock::now());
  for (int i = 5; i >= 0; --i) EXPECT_EQ(All(pictures[i]->Drawable()), All(AtOnce("p" + std::to_string(i)))) << i;
  WorkUntilDone();
  EXPECT_TRUE(PicturePrefetch::Done());
}

TEST_P(OnTheThread, ABrokenBodyIsAWarningAndAClearPicture) {
  const auto broken = BrokenPicture();
  ASSERT_TRUE(broken);
  LogCapture log;
  PicturePrefetch::Want({broken});
  WorkUntilDone();
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "texture 'broken'")) << "the broken picture is named";
  EXPECT_EQ(All(broken->Drawable()), std::vector<uint32_t>(16 * 16, 0));
}

// A queued picture its screen no longer wants is left behind and goes like a decoded one; the
// thread's work for it is dropped, and a later draw decodes it again.
TEST_P(OnTheThread, AQueuedPictureLeftBehindGoesAndIsDecodedAgainWhenDrawn) {
  const auto old = Picture("old", 300, 300);
  const auto next = Picture("next", 8, 8);
  PicturePrefetch::Want({old});
  PicturePrefetch::Work(PicturePrefetch::Clock::now());
  PicturePrefetch::Want({next});
  EXPECT_TRUE(old->IsLeftBehind()) << "its decoding is under way";
  EXPECT_TRUE(old->ReleaseIdle(Time::frameCount() + 10, 120, 10));
  EXPECT_FALSE(old->IsLeftBehind() || old->IsDecoding() || old->IsDecoded());
  WorkUntilDone();
  EXPECT_TRUE(next->IsDecoded());
  EXPECT_FALSE(old->IsDecoded());
  EXPECT_EQ(All(old->Drawable()), All(AtOnce("old")));
}

// Ended with pictures still queued, the thread leaves them to the frame: nothing is lost.
TEST_P(OnTheThread, PicturesQueuedWhenTheThreadEndsAreDecodedByTheFrame) {
  std::vector<std::shared_ptr<Texture2D>> pictures;
  for (int i = 0; i < 4; ++i) pictures.push_back(Picture("q" + std::to_string(i), 500, 400));
  PicturePrefetch::Want(pictures);
  PicturePrefetch::Work(PicturePrefetch::Clock::now());
  PictureDecodeThread::Stop();
  EXPECT_FALSE(PictureDecodeThread::Running());
  PicturePrefetch::Finish();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(All(pictures[i]->Drawable()), All(AtOnce("q" + std::to_string(i)))) << i;
}

INSTANTIATE_TEST_SUITE_P(RowDecoders, OnTheThread, ::testing::Values(nullptr, &OpenPngRows),
                         [](const auto& info) { return info.param ? "Png" : "Whole"; });
INSTANTIATE_TEST_SUITE_P(RowDecoders, Pictures, ::testing::Values(nullptr, &OpenPngRows),
                         [](const auto& info) { return info.param ? "Png" : "Whole"; });
