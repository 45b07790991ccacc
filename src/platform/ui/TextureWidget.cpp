// Texture widget drawing and sizing.
#include "platform/ui/TextureWidget.h"

#include "platform/ui/UIFields.h"

// Draws and sizes a widget from whatever texture() returns, so a subclass changes the picture by
// overriding that one method.
GRILLORY_REGISTER(TextureWidget, Widget) { type.Field("mainTexture", &TextureWidget::mainTexture); }

void TextureWidget::MakePixelPerfect() {
  if (const Texture2D* picture = texture()) {
    width = static_cast<float>(picture->width());
    height = static_cast<float>(picture->height());
  }
}

void TextureWidget::Draw(const WidgetDraw& draw) {
  const Texture2D* picture = texture();
  // Also guards the divisions below against an empty picture.
  if (!picture || picture->width() == 0 || picture->height() == 0 || width <= 0 || height <= 0) return;
  // Stretches texels to the box first: a 64 texel picture on a width of 128 scales by 2.
  const Affine2D texelToLocal =
      BoxToLocal({width, height}) * Affine2D::Scale(width / picture->width(), height / picture->height());
  const Filter filter = picture->filterMode == FilterMode::Point ? Filter::Nearest : Filter::Bilinear;
  draw.raster.DrawImage(picture->Drawable(), draw.toScreen * texelToLocal, Tint(draw.alpha), filter);
}
