// Tests of TextLayout: measuring, lines and alignment inside a box.
#include "platform/render/TextLayout.h"

#include <gtest/gtest.h>

namespace {

// Loads the font once for the suite and shares it between the tests. Expected positions come from
// the font's own metrics and from measuring single lines, so apart from a few coarse bounds no
// pixel numbers of a particular font are written down.
class TextLayoutTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    font = Font::LoadFile(std::string(GRILLORY_ASSET_DIR) + "/fonts/ui.ttf", error);
    ASSERT_TRUE(font) << error;
  }
  // Releases the suite's reference here rather than at program exit, when static objects are
  // destroyed.
  static void TearDownTestSuite() { font.reset(); }

  // The size is fixed at 24, so the result compares only with layouts made at 24.
  static float WidthOf(std::string_view text) { return TextLayout(*font, text, 24).Width(); }

  static std::shared_ptr<Font> font;
};

std::shared_ptr<Font> TextLayoutTest::font;

}  // namespace

TEST_F(TextLayoutTest, MeasuresTheWidestLineAndAllLines) {
  FontMetrics m = font->Metrics(24);
  TextLayout one(*font, "Burger", 24);
  // The widest line stands in the middle, so measuring only the first or the last line would fail.
  TextLayout three(*font, "Day\nBurger\n30M", 24);
  EXPECT_GT(one.Width(), 24 * 2);
  EXPECT_FLOAT_EQ(three.Width(), one.Width());
  EXPECT_EQ(three.LineCount(), 3);
  // Descent is subtracted, so it counts as negative below the baseline.
  EXPECT_FLOAT_EQ(one.Height(), m.ascent - m.descent);
  float lineHeight = m.ascent - m.descent + m.lineGap;
  // The line gap counts only between lines: three lines are one line's height plus two baseline
  // steps.
  EXPECT_FLOAT_EQ(three.Height(), one.Height() + 2 * lineHeight);
  // The factor 1.5 stretches the step between baselines and leaves the height of the first line
  // alone.
  EXPECT_FLOAT_EQ(TextLayout(*font, "a\nb", 24, 1.5f).Height(), one.Height() + 1.5f * lineHeight);
  EXPECT_FLOAT_EQ(TextLayout(*font, "", 24).Width(), 0);
  EXPECT_FLOAT_EQ(WidthOf("ab\r\n"), WidthOf("ab")) << "carriage returns take no room";
  EXPECT_NEAR(TextLayout(*font, "Burger", 48).Width(), 2 * one.Width(), 2);
}

TEST_F(TextLayoutTest, InvalidBytesBecomeOneReplacementGlyphEach) {
  // The literal is split because b is a hex digit and would otherwise be read as part of the
  // escape \xC0. Neither 0xFF nor 0xC0 can occur in valid UTF-8.
  TextLayout layout(*font,
                    "a\xFF\xC0"
                    "b",
                    24);
  auto glyphs = layout.Place(0, 0, HAlign::Left, VAlign::Top);
  ASSERT_EQ(glyphs.size(), 4u);
  // Takes the expected glyph from the font's lookup of a private-use code point instead of
  // assuming a glyph number.
  int replacement = font->GlyphIndex(U'\U0010FFFD');
  EXPECT_EQ(glyphs[1].glyph, replacement);
  EXPECT_EQ(glyphs[2].glyph, replacement);
  EXPECT_EQ(glyphs[3].glyph, font->GlyphIndex(U'b'));
}

TEST_F(TextLayoutTest, AlignsEachLineInsideTheBox) {
  const float boxWidth = 300, boxHeight = 200;
  TextLayout layout(*font, "GO!\nScore 120", 24);
  float first = WidthOf("GO!"), second = WidthOf("Score 120");
  FontMetrics m = font->Metrics(24);
  struct Case {
    HAlign h;
    VAlign v;
    float firstX, secondX, baseline;
  };
  // The height left over in the box: none of it goes above the text for Top, half for Middle and
  // all for Bottom.
  const float slack = boxHeight - layout.Height();
  const Case cases[] = {
      {HAlign::Left, VAlign::Top, 0, 0, m.ascent},
      {HAlign::Center, VAlign::Middle, (boxWidth - first) / 2, (boxWidth - second) / 2, m.ascent + slack / 2},
      {HAlign::Right, VAlign::Bottom, boxWidth - first, boxWidth - second, m.ascent + slack},
  };
  for (const Case& c : cases) {
    auto glyphs = layout.Place(boxWidth, boxHeight, c.h, c.v);
    // Three glyphs for "GO!" and nine for "Score 120": the space yields a glyph, the line break
    // does not. Index 3 is therefore the first glyph of the second line.
    ASSERT_EQ(glyphs.size(), 12u);
    EXPECT_FLOAT_EQ(glyphs[0].x, c.firstX);
    EXPECT_FLOAT_EQ(glyphs[3].x, c.secondX);
    EXPECT_FLOAT_EQ(glyphs[0].y, c.baseline);
    EXPECT_GT(glyphs[3].y, glyphs[0].y);
  }
}
