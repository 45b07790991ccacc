// TextRenderer: draws laid-out text through a Rasterizer with the same transform, alpha and clip
// rules as images, plus an outline or a drop shadow. It owns a scratch image for rotated text;
// the pictures of scaling text belong to the TextPictures it is given.
#pragma once

#include "platform/math/Affine2D.h"
#include "platform/render/Font.h"
#include "platform/render/Image.h"
#include "platform/render/Rasterizer.h"
#include "platform/render/Rgba.h"
#include "platform/render/TextLayout.h"

#include <string_view>

enum class TextEffect { None, Outline, Shadow };

struct TextStyle {
  int pixelSize = 32;
  Rgba color{255, 255, 255, 255};
  HAlign hAlign = HAlign::Left;
  VAlign vAlign = VAlign::Top;
  float lineSpacing = 1.0f;
  TextEffect effect = TextEffect::None;
  Rgba effectColor{0, 0, 0, 255};
  // Outline width, or the shadow's offset right and down, in pixels at `pixelSize`.
  int effectSize = 2;
};

class TextPictures;

class TextRenderer {
 public:
  // With `pictures` null, scaling text is drawn from a picture made for the one draw.
  explicit TextRenderer(Rasterizer& rasterizer, TextPictures* pictures = nullptr)
      : rasterizer(rasterizer), pictures(pictures) {}

  // Draws `text` aligned inside the box (0..boxWidth, 0..boxHeight) mapped through `toTarget`;
  // `alpha` multiplies both colours. Pure scale and translation render glyphs at the target size;
  // other transforms draw the text into an image first and transform that. `scaling` text (its
  // scale changes from frame to frame) is drawn from a picture at the next step of the
  // TextPictures ladder, scaled down by the bilinear resampler: a pixel then lies within the
  // colours the crisp text has within 2 pixels of it.
  void Draw(Font& font, std::string_view text, const TextStyle& style, float boxWidth, float boxHeight,
            const Affine2D& toTarget, float alpha = 1.0f, bool scaling = false);

 private:
  // Paints placed glyphs (effect first, then the fill) with pen positions offset by (x, y).
  static void Paint(Rasterizer& into, Font& font, const std::vector<PlacedGlyph>& glyphs, const TextStyle& style,
                    int pixelSize, int effectSize, float x, float y, float alpha);
  // The text laid out at `scale` and painted into a picture spanning exactly its ink (in a spare
  // buffer of `spares` when given); false when nothing shows. `left` and `top` place the picture
  // in the scaled box.
  static bool Paint(Image& picture, int& left, int& top, Font& font, std::string_view text, const TextStyle& style,
                    float boxWidth, float boxHeight, float scale, TextPictures* spares = nullptr);
  void DrawThroughImage(Font& font, std::string_view text, const TextStyle& style, float boxWidth, float boxHeight,
                        const Affine2D& toTarget, float alpha);
  void DrawScaling(Font& font, std::string_view text, const TextStyle& style, float boxWidth, float boxHeight,
                   const Affine2D& toTarget, float alpha);
  void DrawPicture(const Image& picture, int left, int top, float scale, const Affine2D& toTarget, float alpha);

  Rasterizer& rasterizer;
  TextPictures* pictures;
  Image scratch;
};
