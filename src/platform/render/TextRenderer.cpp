// TextRenderer: the direct glyph path for scaled text, the image path for rotated text and the
// picture path for scaling text.
#include "platform/render/TextRenderer.h"

#include "platform/render/TextPictures.h"

#include <algorithm>
#include <cmath>

namespace {

// Scales the colour's own alpha: 200 at 0.5 becomes 100. Values outside 0 to 1 are clamped so that
// the result fits a byte.
Rgba WithAlpha(Rgba c, float alpha) {
  return {c.r, c.g, c.b, uint8_t(std::lround(float(c.a) * std::clamp(alpha, 0.0f, 1.0f)))};
}

// An effect that exists never rounds away: size 2 at scale 0.1 still gives 1, while a size of 0 or
// less stays 0.
int ScaledEffect(int size, float scale) {
  return size <= 0 ? 0 : int(std::lround(std::clamp(float(size) * scale, 1.0f, 64.0f)));
}

// Glyph sizes past the font's own limit would only waste memory.
int ScaledSize(int size, float scale) { return int(std::lround(std::clamp(float(size) * scale, 1.0f, 1024.0f))); }

// Non-finite or absurdly far transforms draw nothing (and must not overflow pixel positions).
bool Drawable(const Affine2D& m) {
  // A NaN translation is refused too, since it fails the comparison.
  constexpr float Far = float(1 << 24);
  return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
         std::fabs(m.tx) < Far && std::fabs(m.ty) < Far;
}

}  // namespace

// Each pass goes over all the glyphs before the next begins, so one letter's outline or shadow
// never covers its neighbour's fill. An outline is a wider mask painted underneath, a shadow the
// plain mask moved right and down.
void TextRenderer::Paint(Rasterizer& into, Font& font, const std::vector<PlacedGlyph>& glyphs, const TextStyle& style,
                         int pixelSize, int effectSize, float x, float y, float alpha) {
  auto paintPass = [&](int outline, int offset, Rgba color) {
    for (const PlacedGlyph& placed : glyphs) {
      const Glyph& g = font.GetGlyph(placed.glyph, pixelSize, outline);
      // The pen is rounded to whole pixels before the glyph's own offset is added, so masks land
      // on the pixel grid.
      int left = int(std::lround(x + placed.x)) + g.left + offset;
      int top = int(std::lround(y + placed.y)) + g.top + offset;
      into.DrawMask(g.coverage.data(), g.stride, g.height, g.stride, left, top, color);
    }
  };
  if (style.effect == TextEffect::Outline && effectSize > 0)
    paintPass(effectSize, 0, WithAlpha(style.effectColor, alpha));
  if (style.effect == TextEffect::Shadow && effectSize > 0)
    paintPass(0, effectSize, WithAlpha(style.effectColor, alpha));
  paintPass(0, 0, WithAlpha(style.color, alpha));
}

void TextRenderer::Draw(Font& font, std::string_view text, const TextStyle& style, float boxWidth, float boxHeight,
                        const Affine2D& toTarget, float alpha, bool scaling) {
  if (text.empty() || alpha <= 0 || !Drawable(toTarget)) return;
  const Affine2D& m = toTarget;
  // The tolerance is relative: 2.001 against 2 still counts as uniform. Mirrored, rotated, skewed
  // or unevenly stretched text takes the image path, even when `scaling` is set.
  bool uniformScale = m.b == 0 && m.c == 0 && m.d > 0 && std::fabs(m.a - m.d) <= 1e-3f * m.d;
  if (!uniformScale) {
    DrawThroughImage(font, text, style, boxWidth, boxHeight, toTarget, alpha);
    return;
  }
  if (scaling) {
    DrawScaling(font, text, style, boxWidth, boxHeight, toTarget, alpha);
    return;
  }
  // Text is laid out afresh at the target size, with the box scaled to match: style size 32 at
  // scale 1.5 is set at 48 in a box 1.5 times as large.
  int pixelSize = ScaledSize(style.pixelSize, m.d);
  TextLayout layout(font, text, pixelSize, style.lineSpacing);
  auto glyphs = layout.Place(boxWidth * m.a, boxHeight * m.d, style.hAlign, style.vAlign);
  Paint(rasterizer, font, glyphs, style, pixelSize, ScaledEffect(style.effectSize, m.d), m.tx, m.ty, alpha);
}

// Measures first and paints second, because the buffer's size depends on the ink. When nothing has
// ink it returns false before touching `picture`, `left` or `top`, so callers must check the
// result before drawing.
bool TextRenderer::Paint(Image& picture, int& left, int& top, Font& font, std::string_view text, const TextStyle& style,
                         float boxWidth, float boxHeight, float scale, TextPictures* spares) {
  int pixelSize = ScaledSize(style.pixelSize, scale);
  int effectSize = ScaledEffect(style.effectSize, scale);
  TextLayout layout(font, text, pixelSize, style.lineSpacing);
  auto glyphs = layout.Place(boxWidth * scale, boxHeight * scale, style.hAlign, style.vAlign);

  // The image spans exactly what the glyphs and their effect cover.
  int grow = style.effect == TextEffect::Outline ? effectSize : 0;
  int shift = style.effect == TextEffect::Shadow ? effectSize : 0;
  int right = 0, bottom = 0;
  bool any = false;
  for (const PlacedGlyph& placed : glyphs) {
    // Measured with the outline included, the widest mask that will be painted for this glyph.
    const Glyph& g = font.GetGlyph(placed.glyph, pixelSize, grow);
    if (g.width == 0) continue;
    int gx = int(std::lround(placed.x)) + g.left, gy = int(std::lround(placed.y)) + g.top;
    // The first inked glyph sets the bounds outright; starting from 0 would stretch the picture to
    // the box's origin.
    left = any ? std::min(left, gx) : gx;
    top = any ? std::min(top, gy) : gy;
    // A shadow only reaches right and down, so only these two edges grow: a glyph at 3, 10 wide,
    // with a shadow of 2 ends at 15.
    right = any ? std::max(right, gx + g.width + shift) : gx + g.width + shift;
    bottom = any ? std::max(bottom, gy + g.height + shift) : gy + g.height + shift;
    any = true;
  }
  if (!any) return false;
  picture = spares ? spares->Spare(right - left, bottom - top) : Image(right - left, bottom - top);
  picture.SetPremultiplied(true);
  Rasterizer into(picture);
  // Painted at full alpha, since the draw's alpha is applied once in DrawPicture; a kept picture
  // can therefore serve a fading label. The negative offsets bring the ink's corner to (0, 0).
  Paint(into, font, glyphs, style, pixelSize, effectSize, float(-left), float(-top), 1.0f);
  return true;
}

void TextRenderer::DrawThroughImage(Font& font, std::string_view text, const TextStyle& style, float boxWidth,
                                    float boxHeight, const Affine2D& toTarget, float alpha) {
  // Render at the transform's own scale so the final bilinear pass neither blurs nor aliases.
  float scale = std::sqrt(std::fabs(toTarget.a * toTarget.d - toTarget.b * toTarget.c));
  // DrawPicture divides by the scale, so a collapsed transform must stop here.
  if (scale < 1e-4f) return;
  int left = 0, top = 0;
  if (Paint(scratch, left, top, font, text, style, boxWidth, boxHeight, scale))
    DrawPicture(scratch, left, top, scale, toTarget, alpha);
}

// With style size 32, every target size above 32 up to about 38 uses the picture made at 39, with
// a scale of 39/32 = 1.21875. That scale comes from the step and not from the transform, so the
// picture stays the same while the tween moves between two steps.
void TextRenderer::DrawScaling(Font& font, std::string_view text, const TextStyle& style, float boxWidth,
                               float boxHeight, const Affine2D& toTarget, float alpha) {
  const int pixelSize = TextPictures::StepAtOrAbove(float(style.pixelSize) * toTarget.d);
  const float scale = float(pixelSize) / float(style.pixelSize);
  auto make = [&] {
    TextPictures::Picture made;
    // An empty picture is kept as well, so text without ink is not laid out again in each frame it
    // is drawn.
    if (!Paint(made.image, made.left, made.top, font, text, style, boxWidth, boxHeight, scale, pictures))
      made.image = Image();
    return made;
  };
  // Holds the picture when there is no cache; it is declared outside the expression so that the
  // reference below stays valid until the draw.
  TextPictures::Picture once;
  const TextPictures::Picture& picture =
      pictures ? pictures->Get(font, text, style, boxWidth, boxHeight, pixelSize, make) : (once = make());
  if (!picture.image.Empty()) DrawPicture(picture.image, picture.left, picture.top, scale, toTarget, alpha);
}

void TextRenderer::DrawPicture(const Image& picture, int left, int top, float scale, const Affine2D& toTarget,
                               float alpha) {
  // Read from right to left: place the picture in the scaled box, shrink it back to box units,
  // then apply the transform. At a target scale of 1.1 and a picture scale of 1.21875 the pixels
  // shrink to about 0.9.
  Affine2D place = toTarget * Affine2D::Scale(1 / scale, 1 / scale) * Affine2D::Translation(float(left), float(top));
  rasterizer.DrawImage(picture, place, WithAlpha(Rasterizer::White, alpha), Filter::Bilinear);
}
