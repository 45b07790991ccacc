// Tests of the rasterizer: tint and alpha, the geometry of transformed draws, clipping and
// filtering, on small images.
#include "platform/render/Rasterizer.h"

#include "platform/render/InkBounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {

const Rgba Blue{0, 0, 255, 255};
const Rgba Red{255, 0, 0, 255};
const Rgba White{255, 255, 255, 255};

// Premultiplied on return, so the image has its coverage recorded and draws can use it.
Image Solid(int width, int height, Rgba color) {
  Image image(width, height, color);
  image.Premultiply();
  return image;
}

// A width x height image whose pixel (x, y) has red = x, green = y: where each pixel lands shows.
Image Coordinates(int width, int height) {
  // Positions are stored in bytes and stay distinct up to 256 in each direction; the largest image
  // made here is 100 wide.
  Image image(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.Set(x, y, {uint8_t(x), uint8_t(y), 0, 255});
  image.Premultiply();
  return image;
}

}  // namespace

TEST(Rasterizer, TintAlphaAndColourMultiplyTheSource) {
  struct Case {
    Rgba source;
    Rgba tint;
    Rgba expected;
  };
  // In the third row red becomes 255 * 128 / 255 = 128 and blue keeps the remaining 127. In the
  // last, the two alphas multiply to 128 * 128 / 255 = 64, so the result is 64 red and 255 - 64 =
  // 191 blue.
  const Case cases[] = {
      {Red, White, Red},                                            // full alpha replaces
      {Red, {255, 255, 255, 0}, Blue},                              // zero alpha leaves the target
      {Red, {255, 255, 255, 128}, {128, 0, 127, 255}},              // half alpha mixes
      {White, {0, 255, 0, 255}, {0, 255, 0, 255}},                  // colour tints
      {{255, 0, 0, 128}, {255, 255, 255, 128}, {64, 0, 191, 255}},  // tint alpha times image alpha
  };
  for (const Case& c : cases) {
    Image target(1, 1, Blue);
    Rasterizer r(target);
    r.DrawImage(Solid(1, 1, c.source), Affine2D{}, c.tint, Filter::Nearest);
    EXPECT_EQ(target.At(0, 0), c.expected) << int(c.source.a) << " tinted " << int(c.tint.a);
  }
}

TEST(Rasterizer, StraightSourcesBlendLikePremultipliedOnes) {
  Image straight(3, 3, {200, 100, 0, 100});
  Image premultiplied = straight;
  premultiplied.Premultiply();
  // The rightmost factor applies first: scale, then rotate, then move. With the two transforms in
  // the loop, this takes in moved, scaled and rotated draws.
  Affine2D rotated = Affine2D::Translation(4, 1) * Affine2D::RotationDegrees(30) * Affine2D::Scale(2, 2);
  for (const Affine2D& m : {Affine2D::Translation(1, 1), Affine2D::Scale(2, 2), rotated}) {
    Image a(10, 10, Blue), b(10, 10, Blue);
    Rasterizer(a).DrawImage(straight, m);
    Rasterizer(b).DrawImage(premultiplied, m);
    // The match must be exact, so a straight source has to round the same way as one premultiplied
    // beforehand.
    EXPECT_TRUE(std::equal(a.Pixels().begin(), a.Pixels().end(), b.Pixels().begin()));
  }
}

TEST(Rasterizer, TransformedDrawsCoverTheMappedPixels) {
  struct Case {
    const char* name;
    Affine2D transform;
    PixelRect expected;
  };
  // A pixel is drawn when its centre falls inside the mapped picture. The fractional case spans x
  // 0.25..6.25, which holds the centres 0.5 to 5.5, so 6 columns from 0. The quarter turn sends
  // (x, y) to (8 - y, 1 + x), so a 4 x 2 picture covers x 6..8 and y 1..5. The mirrored one runs
  // from 10 down to 2.
  const Case cases[] = {
      {"unscaled", Affine2D::Translation(2, 3), {2, 3, 4, 2}},
      {"scaled", Affine2D::Translation(1, 1) * Affine2D::Scale(2, 3), {1, 1, 8, 6}},
      {"fractional scale", Affine2D::Translation(0.25f, 0) * Affine2D::Scale(1.5f, 1), {0, 0, 6, 2}},
      {"rotated 90", Affine2D::Translation(8, 1) * Affine2D::RotationDegrees(90), {6, 1, 2, 4}},
      {"mirrored", Affine2D::Translation(10, 0) * Affine2D::Scale(-2, 1), {2, 0, 8, 2}},
  };
  for (const Case& c : cases) {
    Image target(12, 12, Blue);
    Rasterizer(target).DrawImage(Solid(4, 2, Red), c.transform, White, Filter::Nearest);
    Ink ink = InkOf(target, Blue);
    EXPECT_EQ(ink.bounds, c.expected) << c.name;
    // Matching bounds could still hide holes; the count shows that the rectangle is filled.
    EXPECT_EQ(ink.count, c.expected.width * c.expected.height) << c.name;
  }
}

TEST(Rasterizer, RotatedSquareKeepsItsAreaAndCentre) {
  Image target(40, 40, Blue);
  // Read from the right: the picture's centre (8, 8) moves to the origin, the turn happens around
  // it, and the result is moved to (20, 20).
  Affine2D m = Affine2D::Translation(20, 20) * Affine2D::RotationDegrees(45) * Affine2D::Translation(-8, -8);
  Rasterizer(target).DrawImage(Solid(16, 16, Red), m, White, Filter::Bilinear);
  Ink ink = InkOf(target, Blue);
  // Turning keeps the area of 16 x 16 = 256, give or take pixels along the edges, while the width
  // grows to the diagonal, about 22.6.
  EXPECT_NEAR(ink.count, 256, 16);
  EXPECT_NEAR(ink.bounds.x + ink.bounds.width / 2.0, 20, 1);
  EXPECT_NEAR(ink.bounds.width, 16 * 1.4142, 2);
  EXPECT_EQ(target.At(20, 20), Red);
  EXPECT_EQ(target.At(ink.bounds.x, ink.bounds.y), Blue) << "corners of the bounding box stay empty";
}

TEST(Rasterizer, NearestSamplingPutsEachSourcePixelWhereTheTransformSends) {
  Image source = Coordinates(4, 3);
  struct Case {
    const char* name;
    Affine2D transform;
    std::function<Vector2(int, int)> where;  // target position of the centre of source (x, y)
  };
  // Each formula maps the centre (x + 0.5, y + 0.5) by hand. Scaled, source pixel (1, 0) has its
  // centre at 1.5, which goes to 1 + 2 * 1.5 = 4. Mirrored, x = 0 goes to 12 - 3 * 0.5 = 10.5.
  const Case cases[] = {
      {"scaled", Affine2D::Translation(1, 2) * Affine2D::Scale(2, 2),
       [](int x, int y) {
         return Vector2{1 + 2 * x + 1.0f, 2 + 2 * y + 1.0f};
       }},
      {"rotated 90", Affine2D::Translation(10, 1) * Affine2D::RotationDegrees(90),
       [](int x, int y) {
         return Vector2{10 - y - 0.5f, 1 + x + 0.5f};
       }},
      {"mirrored", Affine2D::Translation(12, 0) * Affine2D::Scale(-3, 1),
       [](int x, int y) {
         return Vector2{12 - 3 * x - 1.5f, y + 0.5f};
       }},
  };
  for (const Case& c : cases) {
    Image target(16, 16, Blue);
    Rasterizer(target).DrawImage(source, c.transform, White, Filter::Nearest);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 4; ++x) {
        Vector2 p = c.where(x, y);
        // Truncating gives the target pixel at that position. In the scaled case 4 is the border
        // between two target pixels, and pixel 4 samples (4.5 - 1) / 2 = 1.75, still source column
        // 1.
        EXPECT_EQ(target.At(int(p.x), int(p.y)), (Rgba{uint8_t(x), uint8_t(y), 0, 255}))
            << c.name << " " << x << "," << y;
      }
  }
}

TEST(Rasterizer, BilinearAtTexelCentresReproducesTheSourceAlongLongRows) {
  // A half turn maps target pixel centres onto texel centres, so filtering must return each
  // texel unchanged; 100 columns run through whole sampling chunks and a partial one.
  Image source = Coordinates(100, 3);
  Image target(100, 3, Blue);
  // Target column 0 has its centre at 0.5, which comes from 100 - 0.5 = 99.5, the centre of source
  // column 99.
  Rasterizer(target).DrawImage(source, Affine2D::Translation(100, 3) * Affine2D::Scale(-1, -1), White,
                               Filter::Bilinear);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 100; ++x)
      ASSERT_EQ(target.At(x, y), (Rgba{uint8_t(99 - x), uint8_t(2 - y), 0, 255})) << x << "," << y;
}

TEST(Rasterizer, EveryKindOfDrawStaysInsideTheClip) {
  const PixelRect clip{3, 2, 5, 6};
  // The sprite and the fills are larger than the clip and placed to cover it whole. The ink must
  // then equal the clip exactly: wider bounds mean a leak, and fewer than 5 * 6 = 30 pixels mean a
  // gap.
  Image sprite = Solid(30, 30, Red);
  std::vector<uint8_t> mask(30 * 30, 255);
  struct Case {
    const char* name;
    std::function<void(Rasterizer&)> draw;
  };
  const Case cases[] = {
      {"unscaled", [&](Rasterizer& r) { r.DrawImage(sprite, Affine2D::Translation(-5, -5)); }},
      {"scaled", [&](Rasterizer& r) { r.DrawImage(sprite, Affine2D::Translation(-5, -5) * Affine2D::Scale(1.5f, 2)); }},
      {"rotated",
       [&](Rasterizer& r) { r.DrawImage(sprite, Affine2D::Translation(6, -15) * Affine2D::RotationDegrees(40)); }},
      {"fill", [&](Rasterizer& r) { r.FillRect(-100, -100, 300, 300, Red); }},
      {"rotated fill",
       [&](Rasterizer& r) { r.FillRect(Affine2D::Translation(6, -15) * Affine2D::RotationDegrees(40), 30, 30, Red); }},
      {"mask", [&](Rasterizer& r) { r.DrawMask(mask.data(), 30, 30, 30, -10, -10, Red); }},
      {"clear", [&](Rasterizer& r) { r.Clear(Red); }},
  };
  for (const Case& c : cases) {
    Image target(12, 12, Blue);
    Rasterizer r(target);
    // The clip is set before the draw and applies to Clear as well, which must not wipe the rest
    // of the target.
    r.SetClip(clip);
    c.draw(r);
    Ink ink = InkOf(target, Blue);
    EXPECT_EQ(ink.bounds, clip) << c.name;
    EXPECT_EQ(ink.count, clip.width * clip.height) << c.name;
  }
}

TEST(Rasterizer, ClipIsLimitedToTheTargetAndCanBeReset) {
  Image target(8, 8, Blue);
  Rasterizer r(target);
  r.SetClip({-4, 6, 100, 100});
  // The requested rectangle spans x -4..96 and y 6..106; cut to the 8 x 8 target, that leaves x
  // 0..8 and y 6..8.
  EXPECT_EQ(r.Clip(), (PixelRect{0, 6, 8, 2}));
  r.ResetClip();
  r.FillRect(-10, -10, 100, 100, Red);
  // All 8 * 8 pixels are reached again, so the earlier narrow clip is gone.
  EXPECT_EQ(InkOf(target, Blue).count, 64);
}

TEST(Rasterizer, BilinearBlendsNeighboursWhereNearestPicksOne) {
  Image ramp(2, 1);
  ramp.Set(0, 0, {0, 0, 0, 255});
  ramp.Set(1, 0, {255, 255, 255, 255});
  ramp.Premultiply();
  Affine2D stretch = Affine2D::Scale(4, 1);
  Image nearest(8, 1, Blue), bilinear(8, 1, Blue);
  Rasterizer(nearest).DrawImage(ramp, stretch, White, Filter::Nearest);
  Rasterizer(bilinear).DrawImage(ramp, stretch, White, Filter::Bilinear);
  for (int x = 0; x < 8; ++x) EXPECT_EQ(nearest.At(x, 0).r, x < 4 ? 0 : 255);
  // Pixel 0 samples 0.5 / 4 - 0.5 = -0.375, left of the first texel's centre. Clamping gives the
  // first texel itself instead of a mix with something outside.
  EXPECT_EQ(bilinear.At(0, 0).r, 0) << "edges clamp, they do not fade";
  EXPECT_EQ(bilinear.At(7, 0).r, 255);
  for (int x = 1; x < 8; ++x) EXPECT_GE(bilinear.At(x, 0).r, bilinear.At(x - 1, 0).r);
  // Pixel 3 samples 3.5 / 4 - 0.5 = 0.375 between the two texel centres, and 0.375 * 255 is about
  // 96.
  EXPECT_NEAR(bilinear.At(3, 0).r, 96, 1);  // 3/8 of the way
}

TEST(Rasterizer, BilinearNeitherDarkensTranslucentEdgesNorReadsOutsideTheSourceRect) {
  // An atlas: a translucent white cell beside an opaque black one.
  Image atlas(4, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) atlas.Set(x, y, x < 2 ? Rgba{255, 255, 255, 128} : Rgba{0, 0, 0, 255});
  atlas.Premultiply();
  // The two transforms take the axis-aligned and the rotated way of drawing, and both have to
  // respect the source rectangle.
  Affine2D paths[] = {Affine2D::Scale(3, 3),
                      Affine2D::Translation(1, 0) * Affine2D::RotationDegrees(5) * Affine2D::Scale(3, 3)};
  for (const Affine2D& m : paths) {
    Image target(8, 8, {0, 0, 0, 0});
    // The rectangle covers the white cell alone. Filtering near its right edge would reach the
    // black column 2 unless samples are clamped to the rectangle and not to the whole image.
    Rasterizer(target).DrawImage(atlas, {0, 0, 2, 2}, m, White, Filter::Bilinear);
    // Back to straight colours, so a dark fringe shows as a lower red value whatever the alpha. On
    // an empty target the result is the source alone.
    target.Unpremultiply();
    for (uint32_t p : target.Pixels())
      if (p != 0) {
        Rgba c = Rgba::Unpack(p);
        // The alpha stays 128 up to the border because edges are not faded out.
        ASSERT_EQ(c.a, 128);
        ASSERT_GE(c.r, 254) << "no black from the neighbouring cell, no dark fringe";
      }
  }
}

TEST(Rasterizer, FillRectCoversPixelsWhoseCentresItContains) {
  Image target(6, 3, Blue);
  Rasterizer r(target);
  r.FillRect(0.6f, 0.4f, 2.0f, 1.2f, Red);  // centres 1.5, 2.5 across; 0.5, 1.5 down
  // The rectangle spans x 0.6..2.6 and y 0.4..1.6, so columns 1 and 2 and rows 0 and 1 are drawn.
  EXPECT_EQ(InkOf(target, Blue).bounds, (PixelRect{1, 0, 2, 2}));
  r.FillRect(Affine2D::Translation(5, 0) * Affine2D::Scale(-1, 3), 1, 1, {255, 255, 255, 128});
  // The flip maps x 0..1 onto 5..4, which is column 4. Half of white over blue gives 128 red and
  // green, and blue stays at 128 + 127 = 255.
  EXPECT_EQ(target.At(4, 2), (Rgba{128, 128, 255, 255})) << "flipped axis-aligned fill, half alpha";
}

TEST(Rasterizer, DegenerateDrawsDrawNothing) {
  Image target(4, 4, Blue);
  Rasterizer r(target);
  Image sprite = Solid(2, 2, Red);
  // A zero scale has no inverse to sample through, so it must be caught before drawing. The same
  // goes for the collapsed fill below. The other draws have an empty source, a source rectangle
  // outside the 2 x 2 sprite, and a position far beyond the target.
  r.DrawImage(sprite, Affine2D::Scale(0, 1));
  r.DrawImage(Image{}, Affine2D{});
  r.DrawImage(sprite, {5, 5, 2, 2}, Affine2D{}, White, Filter::Nearest);
  r.FillRect(Affine2D::Scale(0, 0) * Affine2D::RotationDegrees(10), 3, 3, Red);
  r.DrawImage(sprite, Affine2D::Translation(1e9f, -1e9f) * Affine2D::RotationDegrees(10));
  EXPECT_EQ(InkOf(target, Blue).count, 0);
}

TEST(Rasterizer, SkippingAndCopyingByCoverageDrawsWhatBlendingEveryPixelDraws) {
  // The same premultiplied pixels with their coverage known (Premultiply) and unknown
  // (SetPremultiplied), so one draw takes the shortcuts and the other blends every pixel.
  auto pictures = [] {
    std::vector<Image> known;
    for (int kind = 0; kind < 3; ++kind) {
      Image image(70, 45);
      for (int y = 0; y < 45; ++y)
        for (int x = 0; x < 70; ++x) {
          // Distance from a circle of radius 20 around (35, 22), negative inside. The clamp below
          // turns it into a soft edge one pixel wide: alpha is 255 up to the circle, 127 at half a
          // pixel outside and 0 from one pixel on.
          float d = std::hypot(float(x) - 35, float(y) - 22) - 20;
          uint8_t disc = uint8_t(std::clamp(1 - d, 0.0f, 1.0f) * 255);
          // Kind 0 is the disc, with empty margins and translucent edges. Kind 1 is opaque
          // throughout. Kind 2 has five empty rows, then gaps of 3 columns in every 17, so a row's
          // visible range contains holes that must not be copied as opaque.
          uint8_t alpha = kind == 0 ? disc : kind == 1 ? 255 : uint8_t(x % 17 < 3 || y < 5 ? 0 : 255);
          image.Set(x, y, {uint8_t(x * 3), uint8_t(y * 5), uint8_t(x ^ y), alpha});
        }
      image.Premultiply();
      known.push_back(std::move(image));
    }
    return known;
  }();
  const Affine2D transforms[] = {
      Affine2D::Translation(-7, 3),
      Affine2D::Translation(4.3f, -2.6f),
      Affine2D::Translation(5, 2) * Affine2D::Scale(0.3f, 0.45f),  // strong reduction: per-pixel filtering
      Affine2D::Translation(-3, 1) * Affine2D::Scale(0.8f, 0.7f),
      Affine2D::Translation(-20, -9) * Affine2D::Scale(1.7f, 2.2f),
      Affine2D::Translation(10, 5) * Affine2D::RotationDegrees(30),
  };
  const Rgba tints[] = {White, {255, 255, 255, 140}, {200, 120, 255, 230}};
  // Coverage is recorded for whole rows, so the second rectangle, which starts inside them, checks
  // that the runs are cut to it and shifted.
  const PixelRect sourceRects[] = {{0, 0, 70, 45}, {9, 4, 40, 30}};
  for (const Image& known : pictures)
    for (const Affine2D& m : transforms)
      for (const Rgba& tint : tints)
        for (Filter filter : {Filter::Nearest, Filter::Bilinear})
          for (const PixelRect& rect : sourceRects) {
            Image unknown = known;
            unknown.SetPremultiplied(true);
            ASSERT_FALSE(known.Coverage().empty());
            ASSERT_TRUE(unknown.Coverage().empty());
            // Both targets start from the same opaque colour, so a pixel wrongly skipped or
            // wrongly copied makes them differ.
            Image fast(90, 70, {40, 90, 160, 255}), full = fast;
            Rasterizer(fast).DrawImage(known, rect, m, tint, filter);
            Rasterizer(full).DrawImage(unknown, rect, m, tint, filter);
            // Exact equality is asked for, not closeness: the shortcuts may save work but must not
            // change a single rounding.
            ASSERT_TRUE(std::ranges::equal(fast.Pixels(), full.Pixels()))
                << "transform " << (&m - transforms) << " tint " << (&tint - tints) << " filter " << int(filter)
                << " rect " << (&rect - sourceRects);
          }
}

// A clear left to the next draw ends as a plain clear followed by that draw, whatever the draw:
// only an opaque picture over the whole rectangle may take the clear's place.
TEST(Rasterizer, AClearLeftToTheNextDrawEndsAsAPlainClearThenTheDraw) {
  Image opaque(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) opaque.Set(x, y, {uint8_t(30 * x), uint8_t(30 * y), 7, 255});
  opaque.Premultiply();
  Image translucent = Solid(8, 8, {255, 0, 0, 128});
  // Spans x 2..14 and y 1..11. The 8 x 8 picture scaled by (1.5, 1.25) measures 12 x 10 and fills
  // it exactly; moved down by one pixel, it leaves row 1 to the clear.
  const PixelRect area{2, 1, 12, 10};
  struct Case {
    const char* name;
    std::function<void(Rasterizer&)> draw;
  };
  const Case cases[] = {
      {"opaque picture scaled over the area",
       [&](Rasterizer& r) { r.DrawImage(opaque, Affine2D::Translation(2, 1) * Affine2D::Scale(1.5f, 1.25f)); }},
      {"opaque picture unscaled, one pixel short",
       [&](Rasterizer& r) { r.DrawImage(opaque, Affine2D::Translation(2, 1), White, Filter::Nearest); }},
      {"opaque picture scaled, one pixel short",
       [&](Rasterizer& r) { r.DrawImage(opaque, Affine2D::Translation(2, 2) * Affine2D::Scale(1.5f, 1.25f)); }},
      {"translucent picture over the area",
       [&](Rasterizer& r) { r.DrawImage(translucent, Affine2D::Translation(0, 0) * Affine2D::Scale(2, 2)); }},
      {"opaque picture faded",
       [&](Rasterizer& r) {
         // The picture covers the area and is opaque itself, but the tint's alpha of 200 lets the
         // cleared colour show through.
         r.DrawImage(opaque, Affine2D::Scale(2, 2), {255, 255, 255, 200}, Filter::Bilinear);
       }},
      {"opaque picture clipped short",
       [&](Rasterizer& r) {
         // Narrowing the clip after the clear leaves column 13 undrawn. The pending clear must
         // still fill the area that was clipped when it was asked for, not the new clip.
         r.SetClip({2, 1, 11, 10});
         r.DrawImage(opaque, Affine2D::Scale(2, 2));
       }},
      {"a fill first",
       [&](Rasterizer& r) {
         // This fill is translucent and small, so the clear has to be carried out before it
         // blends.
         r.FillRect(3, 3, 2, 2, {0, 255, 0, 100});
       }},
      {"nothing drawn", [&](Rasterizer&) {}},
  };
  for (const Case& c : cases) {
    // The grey start shows up wherever a clear was left out, and must remain outside the area. The
    // second image copies the first before either is drawn on.
    Image expected(16, 12, {9, 9, 9, 255}), actual = expected;
    Rasterizer plain(expected), deferred(actual);
    // The clip goes in before the clear, so both rasterizers clear the same area and not the whole
    // target.
    plain.SetClip(area);
    deferred.SetClip(area);
    plain.Clear({40, 80, 120, 255});
    deferred.ClearUnlessCovered({40, 80, 120, 255});
    c.draw(plain);
    c.draw(deferred);
    // Needed before the pixels are read: when nothing was drawn, the clear is still pending and
    // this call carries it out.
    deferred.FinishClear();
    EXPECT_EQ(std::vector<uint32_t>(actual.Pixels().begin(), actual.Pixels().end()),
              std::vector<uint32_t>(expected.Pixels().begin(), expected.Pixels().end()))
        << c.name;
  }
}
