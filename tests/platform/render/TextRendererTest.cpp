// Tests of TextRenderer: where text lands for each alignment and transform, its effects, alpha
// and clipping.
#include "platform/render/TextRenderer.h"

#include "platform/render/InkBounds.h"

#include <gtest/gtest.h>

namespace {

// The blue of 80 lies between the two bands that CountRedBlue is asked for, 0 to 30 and 200 to
// 255, so bare background is counted in neither.
const Rgba Background{0, 0, 80, 255};

// Each test draws through Draw into a new image and reduces it with InkOf to the bounds and count
// of the pixels that differ from Background. Most checks compare two such results, so they do not
// rely on stored reference images. The font is loaded once and shared by the suite.
class TextRendererTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    font = Font::LoadFile(std::string(GRILLORY_ASSET_DIR) + "/fonts/ui.ttf", error);
    ASSERT_TRUE(font) << error;
  }
  static void TearDownTestSuite() { font.reset(); }

  // Draws into a fresh 200 x 120 target and returns it.
  static Image Draw(std::string_view text, const TextStyle& style, const Affine2D& m, float alpha = 1,
                    PixelRect clip = {0, 0, 200, 120}) {
    Image target(200, 120, Background);
    Rasterizer r(target);
    r.SetClip(clip);
    // The layout box is 100 x 60 before the transform, so m places, scales and turns the box
    // together with its text.
    TextRenderer(r).Draw(*font, text, style, 100, 60, m, alpha);
    return target;
  }

  // Pixels whose red and blue both lie in [low, high]: black outline or white fill on the navy
  // background, however anti-aliased.
  static int CountRedBlue(const Image& image, int low, int high) {
    int n = 0;
    for (uint32_t p : image.Pixels()) {
      Rgba c = Rgba::Unpack(p);
      // Adds one when both channels are in the band. Green is not looked at.
      n += c.r >= low && c.r <= high && c.b >= low && c.b <= high;
    }
    return n;
  }

  static std::shared_ptr<Font> font;
};

std::shared_ptr<Font> TextRendererTest::font;

TextStyle Style(HAlign h, VAlign v) {
  TextStyle style;
  style.pixelSize = 20;
  style.hAlign = h;
  style.vAlign = v;
  return style;
}

}  // namespace

TEST_F(TextRendererTest, AlignmentPlacesTheInkInsideTheBox) {
  const Affine2D box = Affine2D::Translation(50, 30);  // the box spans (50..150, 30..90)
  Ink left = InkOf(Draw("Fries", Style(HAlign::Left, VAlign::Top), box), Background);
  Ink centre = InkOf(Draw("Fries", Style(HAlign::Center, VAlign::Middle), box), Background);
  Ink right = InkOf(Draw("Fries", Style(HAlign::Right, VAlign::Bottom), box), Background);
  ASSERT_GT(left.count, 50);
  EXPECT_NEAR(left.bounds.x, 50, 3);
  // The vertical tolerance is wider than the horizontal one because a line is placed by its font
  // metrics, and the ink of the letters need not reach the top of the line.
  EXPECT_NEAR(left.bounds.y, 30, 6);
  // The box centre is at (50 + 100 / 2, 30 + 60 / 2) = (100, 60).
  EXPECT_NEAR(centre.bounds.x + centre.bounds.width / 2.0, 100, 3);
  EXPECT_NEAR(centre.bounds.y + centre.bounds.height / 2.0, 60, 4);
  EXPECT_NEAR(right.bounds.Right(), 150, 3);
  EXPECT_NEAR(right.bounds.Bottom(), 90, 8);
  EXPECT_EQ(left.bounds.width, right.bounds.width);
}

TEST_F(TextRendererTest, MultiLineTextStacksLinesDownwards) {
  Ink one = InkOf(Draw("Tray", Style(HAlign::Left, VAlign::Top), Affine2D::Translation(10, 10)), Background);
  Ink two = InkOf(Draw("Tray\nTray", Style(HAlign::Left, VAlign::Top), Affine2D::Translation(10, 10)), Background);
  EXPECT_EQ(two.bounds.x, one.bounds.x);
  EXPECT_EQ(two.bounds.width, one.bounds.width);
  EXPECT_GT(two.bounds.height, one.bounds.height + 15);
  // Exactly twice the ink means that the second line repeats the first pixel for pixel and that
  // the two do not overlap.
  EXPECT_EQ(two.count, 2 * one.count);
}

TEST_F(TextRendererTest, ScaleRendersAtTheTargetSizeAndRotationTurnsTheText) {
  TextStyle style = Style(HAlign::Left, VAlign::Top);
  Ink plain = InkOf(Draw("Cola", style, Affine2D::Translation(10, 10)), Background);
  // The right-hand factor applies first: the text is scaled about its own origin and then moved,
  // so both draws start at (10, 10).
  Ink doubled = InkOf(Draw("Cola", style, Affine2D::Translation(10, 10) * Affine2D::Scale(2, 2)), Background);
  EXPECT_NEAR(doubled.bounds.width, 2 * plain.bounds.width, 3);
  EXPECT_NEAR(doubled.bounds.height, 2 * plain.bounds.height, 3);
  // With y pointing down, a turn by 90 degrees makes the text run downwards from (100, 10) and
  // puts its height to the left of x = 100. Width and height swap, and the ink must end before
  // 101.
  Ink turned = InkOf(Draw("Cola", style, Affine2D::Translation(100, 10) * Affine2D::RotationDegrees(90)), Background);
  EXPECT_NEAR(turned.bounds.width, plain.bounds.height, 3);
  EXPECT_NEAR(turned.bounds.height, plain.bounds.width, 3);
  EXPECT_LT(turned.bounds.Right(), 101);
}

TEST_F(TextRendererTest, OutlineSurroundsAndShadowOffsetsTheGlyphs) {
  TextStyle style = Style(HAlign::Left, VAlign::Top);
  Ink plain = InkOf(Draw("Meat", style, Affine2D::Translation(10, 10)), Background);
  style.effect = TextEffect::Outline;
  style.effectColor = {0, 0, 0, 255};
  style.effectSize = 2;
  Image outlined = Draw("Meat", style, Affine2D::Translation(10, 10));
  Ink outline = InkOf(outlined, Background);
  // An outline of 2 adds two pixels on every side, so the origin moves by -2 and each extent grows
  // by 4.
  EXPECT_EQ(outline.bounds,
            (PixelRect{plain.bounds.x - 2, plain.bounds.y - 2, plain.bounds.width + 4, plain.bounds.height + 4}));
  EXPECT_GT(CountRedBlue(outlined, 0, 30), plain.count / 3);
  EXPECT_GT(CountRedBlue(outlined, 200, 255), plain.count / 4) << "the fill stays on top";

  style.effect = TextEffect::Shadow;
  style.effectSize = 3;
  Ink shadow = InkOf(Draw("Meat", style, Affine2D::Translation(10, 10)), Background);
  // A shadow of 3 falls to the right and below only: the origin stays and each extent grows by 3.
  // The effect colour is still the black set for the outline.
  EXPECT_EQ(shadow.bounds,
            (PixelRect{plain.bounds.x, plain.bounds.y, plain.bounds.width + 3, plain.bounds.height + 3}));
}

TEST_F(TextRendererTest, AlphaAndClipLimitWhatIsDrawn) {
  TextStyle style = Style(HAlign::Left, VAlign::Top);
  EXPECT_EQ(InkOf(Draw("Salad", style, Affine2D::Translation(10, 10), 0.0f), Background).count, 0);
  Image faint = Draw("Salad", style, Affine2D::Translation(10, 10), 0.5f);
  int brightest = 0;
  // The background has no red, so the largest red value comes from the text alone. At half alpha a
  // fully covered white pixel reaches about 255 * 0.5 = 127.5.
  for (uint32_t p : faint.Pixels()) brightest = std::max<int>(brightest, Rgba::Unpack(p).r);
  EXPECT_NEAR(brightest, 128, 1);

  // The clip starts at (10, 10) while the text starts at (5, 5), so the text is really cut.
  const PixelRect clip{10, 10, 20, 12};
  for (const Affine2D& m : {Affine2D::Translation(5, 5), Affine2D::Translation(5, 5) * Affine2D::RotationDegrees(10)}) {
    Ink ink = InkOf(Draw("Salad", style, m, 1, clip), Background);
    // Without any ink the bounds check below would prove nothing.
    ASSERT_GT(ink.count, 0);
    // Intersecting with the clip changes nothing only if the ink lies wholly inside it. This must
    // hold for upright and for tilted text.
    EXPECT_EQ(ink.bounds.Intersect(clip), ink.bounds);
  }
}

TEST_F(TextRendererTest, InvalidUtf8DrawsReplacementGlyphsInsteadOfFailing) {
  TextStyle style = Style(HAlign::Left, VAlign::Top);
  Ink broken = InkOf(Draw("a\xFF"
                          "b",
                          style, Affine2D::Translation(10, 10)),
                     Background);
  Ink clean = InkOf(Draw("ab", style, Affine2D::Translation(10, 10)), Background);
  // The invalid byte must take up room between the two letters, which pushes b to the right by
  // more than five pixels. Dropping the byte would leave both widths equal.
  EXPECT_GT(broken.bounds.width, clean.bounds.width + 5);
}
