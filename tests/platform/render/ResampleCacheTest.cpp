// Tests of the resample cache: scaled draws served from resampled pictures draw exactly what
// resampling every time draws, a picture is made only for a draw seen before, never served for
// changed pixels or another phase, and the cache keeps to its budget and forgets idle pictures.
#include "platform/render/ResampleCache.h"

#include "platform/render/Rasterizer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

// A soft disc with a colour ramp: transparent corners, an opaque middle and a translucent rim.
Image Disc(int size) {
  Image image(size, size);
  const float r = float(size) / 2;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float d = std::hypot(float(x) + 0.5f - r, float(y) + 0.5f - r);
      const float alpha = std::clamp((r - d) / 3, 0.0f, 1.0f);
      image.Set(x, y, Rgba::FromFloat(float(x) / float(size), 0.5f, float(y) / float(size), alpha));
    }
  image.Premultiply();
  return image;
}

Image Backdrop(int width, int height) {
  Image image(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.Set(x, y, {uint8_t(x * 3), uint8_t(y * 5), 90, 255});
  image.Premultiply();
  return image;
}

struct Draw {
  Affine2D toTarget;
  Rgba tint;
  Filter filter;
  PixelRect clip;
};

// The draws a screen makes: up- and downscaled, odd phases, tints, fades and clips, both filters.
std::vector<Draw> Draws() {
  std::mt19937 random(4);
  auto unit = [&] { return float(random() % 1000) / 1000.0f; };
  std::vector<Draw> draws;
  for (int i = 0; i < 40; ++i) {
    const float scale = 0.4f + 2.2f * unit();
    const Rgba tint = i % 4 == 0   ? Rgba{255, 255, 255, 255}
                      : i % 4 == 1 ? Rgba{255, 255, 255, uint8_t(random() % 255)}
                                   : Rgba{200, 120, 255, uint8_t(128 + random() % 128)};
    const PixelRect clip = i % 5 == 0 ? PixelRect{10, 7, 50, 41} : PixelRect{0, 0, 120, 90};
    draws.push_back({Affine2D::Translation(-20 + 120 * unit(), -20 + 90 * unit()) *
                         Affine2D::Scale(scale, scale * (0.8f + 0.4f * unit())),
                     tint, i % 3 == 0 ? Filter::Nearest : Filter::Bilinear, clip});
  }
  return draws;
}

void Paint(Rasterizer& into, const Image& picture, const std::vector<Draw>& draws) {
  for (const Draw& d : draws) {
    into.SetClip(d.clip);
    into.DrawImage(picture, d.toTarget, d.tint, d.filter);
  }
}

}  // namespace

TEST(ResampleCache, ServedPicturesDrawWhatResamplingEveryTimeDraws) {
  const Image disc = Disc(37);
  const std::vector<Draw> draws = Draws();
  Image expected = Backdrop(120, 90);
  Rasterizer direct(expected);
  Paint(direct, disc, draws);

  ResampleCache cache(64 << 20);
  for (int frame = 0; frame < 3; ++frame) {  // seen, made, served
    cache.BeginFrame();
    Image actual = Backdrop(120, 90);
    Rasterizer cached(actual);
    cached.UseResampleCache(&cache);
    Paint(cached, disc, draws);
    ASSERT_EQ(std::vector<uint32_t>(actual.Pixels().begin(), actual.Pixels().end()),
              std::vector<uint32_t>(expected.Pixels().begin(), expected.Pixels().end()))
        << "frame " << frame;
  }
  EXPECT_GT(cache.Count(), 30u);
}

TEST(ResampleCache, MakesAPictureOnTheSecondSightingOfTheSameDraw) {
  const Image disc = Disc(20);
  ResampleCache cache(1 << 20);
  Image target(64, 64);
  Rasterizer raster(target);
  raster.UseResampleCache(&cache);
  const Affine2D at = Affine2D::Translation(3.25f, 4.5f) * Affine2D::Scale(1.5f, 1.5f);
  raster.DrawImage(disc, at, Rasterizer::White, Filter::Bilinear);
  EXPECT_EQ(cache.Bytes(), 0u) << "a single draw (an animation's step) makes no picture";
  // Another whole-pixel offset with the same phase is the same picture.
  raster.DrawImage(disc, Affine2D::Translation(9, -2) * at, Rasterizer::White, Filter::Bilinear);
  EXPECT_EQ(cache.Bytes(), 30u * 30u * 4u);
  EXPECT_EQ(cache.Count(), 1u);
  // Another phase or scale is another key.
  raster.DrawImage(disc, Affine2D::Translation(0.5f, 0) * at, Rasterizer::White, Filter::Bilinear);
  raster.DrawImage(disc, at * Affine2D::Scale(1.01f, 1.0f), Rasterizer::White, Filter::Bilinear);
  EXPECT_EQ(cache.Count(), 3u);
  EXPECT_EQ(cache.Bytes(), 30u * 30u * 4u);
}

// A screen's pictures drawn for the second time are made a frame's share at a time, drawn the
// direct way (to the same bytes) until their turn; the first of a frame is made whatever its size.
TEST(ResampleCache, AFrameMakesItsShareOfPicturesAndTheNextFramesTheRest) {
  const Image disc = Disc(20);
  ResampleCache cache(1 << 20, 2 * 31 * 31 * 4);  // two pictures of 30 or 31 pixels a side a frame
  Image target(200, 60);
  Rasterizer raster(target);
  raster.UseResampleCache(&cache);
  auto frame = [&] {
    cache.BeginFrame();
    for (int i = 0; i < 5; ++i)
      raster.DrawImage(disc,
                       Affine2D::Translation(float(i * 38) + 0.125f * float(i + 1), 3) * Affine2D::Scale(1.5f, 1.5f),
                       Rasterizer::White, Filter::Bilinear);
  };
  frame();
  EXPECT_EQ(cache.Bytes(), 0u);
  const std::vector<uint32_t> direct(target.Pixels().begin(), target.Pixels().end());
  for (size_t made : {2u, 4u, 5u, 5u}) {
    target.Fill({});
    frame();
    EXPECT_EQ(cache.Count(), 5u);
    EXPECT_GE(cache.Bytes(), made * 30 * 30 * 4);
    EXPECT_LE(cache.Bytes(), made * 31 * 31 * 4);
    EXPECT_EQ(std::vector<uint32_t>(target.Pixels().begin(), target.Pixels().end()), direct);
  }
  ResampleCache small(1 << 20, 100);
  raster.UseResampleCache(&small);
  cache.BeginFrame();
  for (int i = 0; i < 2; ++i) {
    small.BeginFrame();
    raster.DrawImage(disc, Affine2D::Scale(1.5f, 1.5f), Rasterizer::White, Filter::Bilinear);
  }
  EXPECT_EQ(small.Count(), 1u);
  EXPECT_EQ(small.Bytes(), 30u * 30 * 4) << "a frame's first picture is made however large";
}

// A pulse passes through the same scales every cycle: a key seen again only some frames later
// makes no picture, one drawn on consecutive frames does.
TEST(ResampleCache, APulseComingRoundToTheSameScaleMakesNoPicture) {
  const Image disc = Disc(20);
  ResampleCache cache(1 << 20);
  Image target(64, 64);
  Rasterizer raster(target);
  raster.UseResampleCache(&cache);
  const Affine2D at = Affine2D::Translation(3.25f, 4.5f) * Affine2D::Scale(1.5f, 1.5f);
  for (int cycle = 0; cycle < 4; ++cycle) {
    cache.BeginFrame();
    raster.DrawImage(disc, at, Rasterizer::White, Filter::Bilinear);
    for (int step = 1; step < 10; ++step) {
      cache.BeginFrame();
      raster.DrawImage(disc, at * Affine2D::Scale(1 + 0.01f * float(step), 1), Rasterizer::White, Filter::Bilinear);
    }
  }
  EXPECT_EQ(cache.Bytes(), 0u);
  cache.BeginFrame();
  raster.DrawImage(disc, at, Rasterizer::White, Filter::Bilinear);
  cache.BeginFrame();
  raster.DrawImage(disc, at, Rasterizer::White, Filter::Bilinear);
  EXPECT_EQ(cache.Bytes(), 30u * 30u * 4u) << "a picture that stays";
}

TEST(ResampleCache, ChangedPixelsAreNeverServedFromTheOldPicture) {
  Image picture = Disc(16);
  ResampleCache cache(1 << 20);
  const Affine2D at = Affine2D::Translation(2.5f, 2.5f) * Affine2D::Scale(2, 2);
  auto draw = [&] {
    cache.BeginFrame();
    Image target(40, 40, {0, 0, 0, 255});
    Rasterizer raster(target);
    raster.UseResampleCache(&cache);
    raster.DrawImage(picture, at, Rasterizer::White, Filter::Nearest);
    return target.At(18, 18);  // source pixel (8, 8)
  };
  draw();
  const Rgba before = draw();
  EXPECT_EQ(draw(), before);
  Image red(16, 16, {255, 0, 0, 255});
  red.Premultiply();
  picture = red;  // same image object, new pixels
  EXPECT_EQ(draw(), (Rgba{255, 0, 0, 255}));
  picture.Row(8)[8] = Rgba{0, 255, 0, 255}.Pack();  // written in place
  EXPECT_EQ(draw(), (Rgba{0, 255, 0, 255}));
}

TEST(ResampleCache, KeepsToItsBudgetAndForgetsIdlePictures) {
  const Image disc = Disc(10);
  ResampleCache cache(3 * 20 * 20 * 4);  // three 20 x 20 pictures
  Image target(100, 100);
  Rasterizer raster(target);
  raster.UseResampleCache(&cache);
  auto twice = [&](float phase) {
    const Affine2D at = Affine2D::Translation(phase, 0) * Affine2D::Scale(2, 2);
    raster.DrawImage(disc, at, Rasterizer::White, Filter::Bilinear);
    raster.DrawImage(disc, at, Rasterizer::White, Filter::Bilinear);
  };
  for (float phase : {0.125f, 0.25f, 0.375f, 0.5f}) twice(phase);
  EXPECT_LE(cache.Bytes(), 3u * 20 * 20 * 4);
  EXPECT_GT(cache.Bytes(), 0u);
  for (long frame = 0; frame <= ResampleCache::MaxIdleFrames; ++frame) cache.BeginFrame();
  EXPECT_EQ(cache.Count(), 0u);
  EXPECT_EQ(cache.Bytes(), 0u);
}

// A picture made after another screen's stopped being drawn takes that one's buffer, the one
// idle longest: the new frames draw what fresh pictures draw (the old pixels never show through
// its transparent corners), the old key goes with its bytes, and a picture drawn in the last
// frame keeps its own.
TEST(ResampleCache, APictureMadeInTheBufferOfAnIdleOneDrawsTheSame) {
  const Image backdrop = Backdrop(20, 20);
  const Image disc = Disc(20);
  auto at = [](float phase) { return Affine2D::Translation(2 + phase, 3.5f) * Affine2D::Scale(1.5f, 1.5f); };
  struct Shown {
    const Image& picture;
    float phase;
  };
  ResampleCache cache(1 << 20);
  auto frame = [&](std::initializer_list<Shown> shown) {
    cache.BeginFrame();
    Image cached(40, 40, {10, 20, 30, 255}), fresh = cached;
    Rasterizer raster(cached), direct(fresh);
    raster.UseResampleCache(&cache);
    for (const Shown& s : shown) {
      raster.DrawImage(s.picture, at(s.phase), Rasterizer::White, Filter::Bilinear);
      direct.DrawImage(s.picture, at(s.phase), Rasterizer::White, Filter::Bilinear);
    }
    EXPECT_EQ(std::vector<uint32_t>(cached.Pixels().begin(), cached.Pixels().end()),
              std::vector<uint32_t>(fresh.Pixels().begin(), fresh.Pixels().end()));
  };
  const size_t pictureBytes = 30u * 30u * 4u;
  frame({{backdrop, 0.25f}});
  frame({{backdrop, 0.25f}});
  ASSERT_EQ(cache.Bytes(), pictureBytes);
  frame({{backdrop, 0.25f}, {disc, 0.5f}});
  frame({{disc, 0.5f}});
  EXPECT_EQ(cache.Count(), 2u) << "the backdrop was drawn in the last frame";
  EXPECT_EQ(cache.Bytes(), 2 * pictureBytes);
  frame({});
  frame({{disc, 0.75f}});
  frame({{disc, 0.75f}});
  EXPECT_EQ(cache.Count(), 2u) << "the backdrop's key went with its buffer";
  EXPECT_EQ(cache.Bytes(), 2 * pictureBytes);
  frame({{disc, 0.75f}, {backdrop, 0.25f}});
  frame({{disc, 0.75f}, {backdrop, 0.25f}});
  EXPECT_EQ(cache.Count(), 2u) << "and came back in the buffer of the disc at 0.5";
}
