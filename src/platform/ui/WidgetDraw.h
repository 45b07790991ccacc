// What the renderer hands a widget to draw itself: the raster core, the mapping from the
// widget's node space to framebuffer pixels and the widget's final alpha.
#pragma once

#include "platform/math/Affine2D.h"
#include "platform/render/Rasterizer.h"
#include "platform/render/TextRenderer.h"

struct WidgetDraw {
  Rasterizer& raster;
  TextRenderer& text;
  Affine2D toScreen;  // node-local reference units -> framebuffer pixels (y down)
  float alpha;        // colour alpha x widget alpha x the alphas of the widgets above
};
