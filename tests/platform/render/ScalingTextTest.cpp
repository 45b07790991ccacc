// Tests of scaling text. A label whose scale tweens is drawn from a picture on the size ladder;
// the bound on what that changes: each pixel lies within the colours the crisp text has within
// 2 pixels of it, give or take 8 levels a channel, except at most 32 pixels where two glyphs'
// outlines meet (the pens are rounded at the picture's size), which stay within 48 levels; the
// mean difference is under 2 levels a channel. The ladder never scales a picture down by more
// than its step, and kept pictures give the same frames as fresh ones.
#include "platform/render/TextPictures.h"
#include "platform/render/TextRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

constexpr int Reach = 2;           // pixels
constexpr int Tolerance = 8;       // levels a channel beyond the crisp neighbourhood's range
constexpr int MaxOutliers = 32;    // pixels beyond Tolerance
constexpr int OutlierLimit = 48;   // levels a channel beyond the range, for those
constexpr double MeanLimit = 2.0;  // levels a channel, over the whole target

const Rgba Background{40, 90, 160, 255};

class ScalingText : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    font = Font::LoadFile(std::string(GRILLORY_ASSET_DIR) + "/fonts/ui-bold.ttf", error);
    ASSERT_TRUE(font) << error;
  }
  static void TearDownTestSuite() { font.reset(); }

  // The ready count's digits: bold, yellow, with a wide brown outline.
  static TextStyle CountStyle() {
    TextStyle style;
    style.pixelSize = 90;
    style.color = {255, 213, 74, 255};
    style.hAlign = HAlign::Center;
    style.vAlign = VAlign::Middle;
    style.effect = TextEffect::Outline;
    style.effectColor = {74, 42, 20, 255};
    style.effectSize = 4;
    return style;
  }

  static Image Draw(const char* text, const TextStyle& style, float scale, bool scaling, TextPictures* pictures) {
    Image target(420, 300, Background);
    Rasterizer raster(target);
    TextRenderer renderer(raster, pictures);
    const float box = 140;
    const Affine2D m =
        Affine2D::Translation(210 - box * scale / 2, 150 - box * scale / 2) * Affine2D::Scale(scale, scale);
    renderer.Draw(*font, text, style, box, box, m, 1, scaling);
    return target;
  }

  static std::shared_ptr<Font> font;
};

std::shared_ptr<Font> ScalingText::font;

// The largest amount by which a pixel of `drawn` leaves the range of `crisp` within Reach pixels,
// and the mean absolute difference a channel.
struct Error {
  int beyond = 0;
  int outliers = 0;  // pixels beyond Tolerance
  double mean = 0;
};

Error Compare(const Image& drawn, const Image& crisp) {
  Error error;
  long total = 0;
  for (int y = 0; y < drawn.Height(); ++y)
    for (int x = 0; x < drawn.Width(); ++x) {
      const Rgba got = Rgba::Unpack(drawn.Row(y)[x]);
      const Rgba same = Rgba::Unpack(crisp.Row(y)[x]);
      total += std::abs(got.r - same.r) + std::abs(got.g - same.g) + std::abs(got.b - same.b);
      int low[3] = {255, 255, 255}, high[3] = {0, 0, 0};
      for (int ny = std::max(0, y - Reach); ny <= std::min(drawn.Height() - 1, y + Reach); ++ny)
        for (int nx = std::max(0, x - Reach); nx <= std::min(drawn.Width() - 1, x + Reach); ++nx) {
          const Rgba c = Rgba::Unpack(crisp.Row(ny)[nx]);
          const int channels[3] = {c.r, c.g, c.b};
          for (int k = 0; k < 3; ++k) {
            low[k] = std::min(low[k], channels[k]);
            high[k] = std::max(high[k], channels[k]);
          }
        }
      const int channels[3] = {got.r, got.g, got.b};
      int beyond = 0;
      for (int k = 0; k < 3; ++k) beyond = std::max({beyond, low[k] - channels[k], channels[k] - high[k]});
      error.beyond = std::max(error.beyond, beyond);
      error.outliers += beyond > Tolerance;
    }
  error.mean = double(total) / (3.0 * double(drawn.Width()) * double(drawn.Height()));
  return error;
}

}  // namespace

TEST_F(ScalingText, TweeningFramesStayWithinTheResamplersBound) {
  // The scales the ready count passes through, its overshoot below 1 included.
  for (float scale : {2.2f, 1.93f, 1.61f, 1.37f, 1.12f, 1.0f, 0.94f, 0.71f}) {
    for (const char* text : {"3", "GO!", "+12"}) {
      const Image crisp = Draw(text, CountStyle(), scale, false, nullptr);
      const Image drawn = Draw(text, CountStyle(), scale, true, nullptr);
      const Error error = Compare(drawn, crisp);
      EXPECT_LE(error.outliers, MaxOutliers) << text << " at scale " << scale;
      EXPECT_LE(error.beyond, OutlierLimit) << text << " at scale " << scale;
      EXPECT_LE(error.mean, MeanLimit) << text << " at scale " << scale;
    }
  }
}

TEST_F(ScalingText, KeptPicturesDrawTheFramesFreshOnesDraw) {
  TextPictures pictures;
  for (int frame = 0; frame < 40; ++frame) {
    pictures.BeginFrame();
    const float scale = 2.2f - 0.03f * float(frame);
    const Image kept = Draw("2", CountStyle(), scale, true, &pictures);
    const Image fresh = Draw("2", CountStyle(), scale, true, nullptr);
    ASSERT_TRUE(std::ranges::equal(kept.Pixels(), fresh.Pixels())) << "frame " << frame;
  }
  // A tween keeps only the steps it is passing through.
  EXPECT_LE(pictures.Count(), 2u);
  for (int frame = 0; frame <= TextPictures::MaxIdleFrames; ++frame) pictures.BeginFrame();
  EXPECT_EQ(pictures.Count(), 0u);
  EXPECT_EQ(pictures.Bytes(), 0u);
}

TEST(TextPictureLadder, StepsAreAtOrAboveTheSizeAndAtMostAQuarterOctaveApart) {
  int previous = 0, steps = 0;
  for (float size = 1; size <= 1024; size += 0.37f) {
    const int step = TextPictures::StepAtOrAbove(size);
    ASSERT_GE(float(step), size);
    ASSERT_LE(float(step), size * 1.19f + 1) << size;
    steps += step != previous;
    previous = step;
  }
  EXPECT_LT(steps, 50) << "few pictures for a whole range of sizes";
  EXPECT_EQ(TextPictures::StepAtOrAbove(0), 1);
  EXPECT_EQ(TextPictures::StepAtOrAbove(5000), 1024);
}

// A step made in the buffer of a larger picture not drawn in this frame draws what a fresh
// picture draws: the buffer is cleared (the 8's crossing never shows in the 0's hole), the
// larger picture goes with its buffer, and one drawn in this frame keeps its own.
TEST_F(ScalingText, AStepMadeInTheBufferOfALargerOneDrawsTheSame) {
  TextPictures pictures;
  auto frame = [&](std::initializer_list<std::pair<const char*, float>> shown) {
    pictures.BeginFrame();
    for (const auto& [text, scale] : shown) {
      const Image kept = Draw(text, CountStyle(), scale, true, &pictures);
      const Image fresh = Draw(text, CountStyle(), scale, true, nullptr);
      EXPECT_TRUE(std::ranges::equal(kept.Pixels(), fresh.Pixels())) << text << " at scale " << scale;
    }
  };
  frame({{"8", 2.2f}});
  frame({{"8", 2.2f}, {"0", 1.9f}});
  EXPECT_EQ(pictures.Count(), 2u) << "the 8 was drawn in this frame";
  frame({{"0", 1.9f}, {"8", 1.9f}});
  EXPECT_EQ(pictures.Count(), 2u) << "the 8 a step down took the buffer of the 8 above it";
  frame({{"0", 1.9f}, {"0", 1.6f}});
  EXPECT_EQ(pictures.Count(), 2u) << "the 0 a step down took the 8's buffer, not the 0 drawn in this frame";
}
