// The widget pass of a frame.
#include "platform/ui/UIRenderer.h"

#include "platform/render/Rasterizer.h"
#include "platform/render/TextRenderer.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/Widget.h"

namespace {
Rgba ToRgba(Color c) { return Rgba::FromFloat(c.r, c.g, c.b, c.a); }

// Room for the scaled textures of a busy screen: about three frames' worth of pixels.
constexpr size_t ResampleFrames = 3;

// Paints the framebuffer outside `content`.
void PaintLetterbox(Rasterizer& raster, PixelRect content, Rgba color) {
  const int width = raster.Target().Width(), height = raster.Target().Height();
  // The top and bottom bars take the full width and the side bars only the height between them, so
  // no corner is painted twice. A 720 x 1280 area in a 1000 x 1280 framebuffer has x = 140: two
  // side bars 140 wide, and empty top and bottom bars that are skipped.
  const PixelRect bars[] = {{0, 0, width, content.y},
                            {0, content.Bottom(), width, height - content.Bottom()},
                            {0, content.y, content.x, content.height},
                            {content.Right(), content.y, width - content.Right(), content.height}};
  for (const PixelRect& bar : bars)
    if (!bar.Empty()) {
      raster.SetClip(bar);
      raster.Clear(color);
    }
}
}  // namespace

// Builds the draw list first, since the root, the content rectangle and the items all come from
// it, then paints from back to front: letterbox, background, widgets.
void UIRenderer::Render(Scene& scene, Image& framebuffer) {
  list.Build(scene, framebuffer.Width(), framebuffer.Height());
  // Four bytes a pixel: 720 x 1280 gives 3 x 921600 x 4 = 11059200 bytes. Setting it each frame
  // follows a change of framebuffer size.
  resampled.SetBudget(ResampleFrames * size_t(framebuffer.Width()) * size_t(framebuffer.Height()) * 4);
  resampled.BeginFrame();
  textPictures.BeginFrame();
  Rasterizer raster(framebuffer);
  if (shortcuts) raster.UseResampleCache(&resampled);
  TextRenderer text(raster, shortcuts ? &textPictures : nullptr);
  const UIRoot* root = list.root();
  const PixelRect content = list.screen().ContentRect();
  PaintLetterbox(raster, content, ToRgba(root ? root->letterboxColor : Color::Black()));
  // PaintLetterbox leaves the clip on its last bar, so it must be set again before the background
  // is cleared.
  raster.SetClip(content);
  // A see-through background keeps what the cameras drew underneath (the eating canvas).
  const Color background = root ? root->backgroundColor : Color::Black();
  if (background.a > 0 && shortcuts) raster.ClearUnlessCovered(ToRgba(background));
  else if (background.a > 0) raster.Clear(ToRgba(background));
  for (const UIDrawList::Item& item : list.items()) {
    // Set for each item, so that no widget inherits the clip of the one before it.
    raster.SetClip(item.clip);
    item.widget->Draw({raster, text, item.toScreen, item.alpha});
  }
  raster.FinishClear();
  raster.ResetClip();
}
