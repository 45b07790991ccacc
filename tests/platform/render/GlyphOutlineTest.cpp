// Tests of GrowGlyph: the row passes give the bytes of the plain disc sweep (every disc offset
// one pass over the glyph), on the shipped fonts' glyphs at the sizes and widths the game draws.
#include "platform/render/GlyphOutline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// The plain sweep: every offset of the disc, weighted, maximised into the grown bitmap.
Glyph SweepDisc(const Glyph& glyph, int radius) {
  Glyph out;
  out.width = glyph.width + 2 * radius;
  out.stride = Glyph::PaddedStride(out.width);
  out.height = glyph.height + 2 * radius;
  out.coverage.assign(size_t(out.stride) * size_t(out.height), 0);
  for (int dy = -radius; dy <= radius; ++dy)
    for (int dx = -radius; dx <= radius; ++dx) {
      float weight = std::clamp(float(radius) + 0.5f - std::sqrt(float(dx * dx + dy * dy)), 0.0f, 1.0f);
      if (weight <= 0) continue;
      auto w = uint32_t(weight * 256.0f);
      for (int y = 0; y < glyph.height; ++y)
        for (int x = 0; x < glyph.width; ++x) {
          uint8_t& dst = out.coverage[size_t(y + radius + dy) * size_t(out.stride) + size_t(x + radius + dx)];
          dst = std::max(dst, uint8_t((glyph.coverage[size_t(y) * size_t(glyph.stride) + size_t(x)] * w) >> 8));
        }
    }
  return out;
}

}  // namespace

TEST(GlyphOutline, RowPassesMatchTheDiscSweepToTheByte) {
  std::string error;
  auto font = Font::LoadFile(std::string(GRILLORY_ASSET_DIR) + "/fonts/ui-bold.ttf", error);
  ASSERT_TRUE(font) << error;
  struct Case {
    char32_t character;
    int pixelSize, radius;
  };
  // Small labels with thin outlines, the ready count's large digits with wide ones, the limit.
  const Case cases[] = {{U'g', 20, 1},   {U'0', 44, 4},  {U'W', 64, 3},  {U'3', 180, 8},
                        {U'!', 120, 13}, {U'2', 90, 27}, {U'.', 30, 64}, {U'G', 70, 64}};
  for (const Case& c : cases) {
    const Glyph& plain = font->GetGlyph(font->GlyphIndex(c.character), c.pixelSize);
    const Glyph grown = GrowGlyph(plain, c.radius);
    const Glyph expected = SweepDisc(plain, c.radius);
    const std::string what = "size " + std::to_string(c.pixelSize) + " radius " + std::to_string(c.radius);
    EXPECT_EQ(grown.width, expected.width) << what;
    EXPECT_EQ(grown.height, expected.height) << what;
    EXPECT_EQ(grown.stride, expected.stride) << what;
    EXPECT_EQ(grown.left, plain.left - c.radius) << what;
    EXPECT_EQ(grown.top, plain.top - c.radius) << what;
    EXPECT_TRUE(grown.coverage == expected.coverage) << what;
  }
}

TEST(GlyphOutline, AnEmptyGlyphGrowsToAnEmptySquare) {
  Glyph space;
  space.advance = 9;
  const Glyph grown = GrowGlyph(space, 5);
  EXPECT_EQ(grown.width, 10);
  EXPECT_EQ(grown.height, 10);
  EXPECT_EQ(grown.advance, 9);
  EXPECT_TRUE(std::all_of(grown.coverage.begin(), grown.coverage.end(), [](uint8_t c) { return c == 0; }));
}
