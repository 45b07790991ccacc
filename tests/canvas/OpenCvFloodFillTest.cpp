// The canvas fills against OpenCV's flood fill, 4-connected, where the two coincide: the
// exact fill is floodFill with zero tolerance (each pixel's four bytes as one 32-bit value),
// the threshold fill on an opaque picture is floodFill with a fixed range of the threshold on
// R, G and B. The pictures are the game's own art on the canvas, from many seeds.
#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include "CanvasFixture.h"
#include "platform/resources/Resources.h"

namespace {
class OpenCvFloodFill : public CanvasFixture {
 protected:
  EatingPaint* CanvasOf(const std::string& picture) {
    std::string error;
    auto texture = Resources::LoadTexture(picture, &error);
    EXPECT_TRUE(texture) << error;
    return MakeCanvas(texture);
  }
  // Seeds on a grid over the canvas.
  static std::vector<cv::Point> Seeds(const EatingPaint& p) {
    std::vector<cv::Point> seeds;
    for (int j = 1; j <= 7; ++j)
      for (int i = 1; i <= 5; ++i) seeds.push_back({p.texWidth * i / 6, p.texHeight * j / 8});
    return seeds;
  }
  // OpenCV paints a seed that no neighbour joins; the canvas leaves it. Only such a lone
  // seed tells the two apart.
  static bool LoneSeed(const cv::Mat& changed) { return cv::countNonZero(changed) == 1; }
};

cv::Mat Words(EatingPaint& p) { return cv::Mat(p.texHeight, p.texWidth, CV_32SC1, p.pixels.pixels()).clone(); }

cv::Mat Rgb(EatingPaint& p) {
  cv::Mat rgb;
  cv::cvtColor(cv::Mat(p.texHeight, p.texWidth, CV_8UC4, p.pixels.bytes()), rgb, cv::COLOR_RGBA2RGB);
  return rgb;
}

// Byte 0 of each slot of the lock mask.
cv::Mat Marks(EatingPaint& p) {
  cv::Mat marks;
  cv::extractChannel(cv::Mat(p.texHeight, p.texWidth, CV_8UC4, p.lockMaskPixels.bytes()), marks, 0);
  return marks;
}
}  // namespace

TEST_F(OpenCvFloodFill, TheExactFillPaintsWhatZeroToleranceFloodFillPaints) {
  int compared = 0;
  for (const char* picture : {"bg/kitchen", "bg/menu", "burger", "ui/scoreboard"}) {
    EatingPaint* paint = CanvasOf(picture);
    paint->paintColor = {3, 141, 59, 255};  // in none of the pictures
    for (const cv::Point seed : Seeds(*paint)) {
      paint->pixels = paint->clearPixels;
      cv::Mat reference = Words(*paint);
      const cv::Mat before = reference.clone();
      cv::floodFill(reference, seed, cv::Scalar(static_cast<std::int32_t>(paint->paintColor.Pack())), nullptr,
                    cv::Scalar(0), cv::Scalar(0), 4);
      paint->FloodFill(seed.x, seed.y);
      const cv::Mat ours = Words(*paint);
      if (LoneSeed(reference != before)) {
        EXPECT_EQ(cv::countNonZero(ours != before), 0) << picture << " lone seed " << seed;
        continue;
      }
      ASSERT_EQ(cv::countNonZero(ours != reference), 0) << picture << " seed " << seed;
      compared += cv::countNonZero(ours != before) > 1;
    }
  }
  EXPECT_GT(compared, 100);
}

TEST_F(OpenCvFloodFill, TheThresholdFillOnAnOpaquePicturePaintsAndLocksWhatFixedRangeFloodFillPaints) {
  int compared = 0;
  for (const char* picture : {"bg/kitchen", "bg/menu"})
    for (const int threshold : {0, 40, 128}) {
      EatingPaint* paint = CanvasOf(picture);
      paint->paintThreshold = static_cast<std::uint8_t>(threshold);
      paint->paintColor = {3, 141, 59, 255};
      for (const cv::Point seed : Seeds(*paint)) {
        paint->pixels = paint->clearPixels;
        cv::Mat reference = Rgb(*paint);
        const cv::Mat before = reference.clone();
        const cv::Scalar range(threshold, threshold, threshold);
        cv::floodFill(reference, seed, cv::Scalar(3, 141, 59), nullptr, range, range, 4 | cv::FLOODFILL_FIXED_RANGE);
        paint->FloodFillWithTreshold(seed.x, seed.y);
        cv::Mat changed;
        cv::cvtColor(reference != before, changed, cv::COLOR_RGB2GRAY);
        if (LoneSeed(changed)) continue;
        ASSERT_EQ(cv::norm(Rgb(*paint), reference, cv::NORM_INF), 0)
            << picture << " seed " << seed << " threshold " << threshold;
        ASSERT_EQ(cv::countNonZero((Marks(*paint) != 0) != (changed != 0)), 0) << picture << " seed " << seed;
        ++compared;
      }
    }
  EXPECT_GT(compared, 100);
}
