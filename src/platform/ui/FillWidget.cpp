// Fill widget drawing.
#include "platform/ui/FillWidget.h"

#include "platform/ui/UIFields.h"

// Fills the widget's rectangle with its tint, drawing nothing when either side is zero or
// negative.
GRILLORY_REGISTER(FillWidget, Widget) {}

void FillWidget::Draw(const WidgetDraw& draw) {
  if (width <= 0 || height <= 0) return;
  draw.raster.FillRect(draw.toScreen * BoxToLocal({width, height}), width, height, Tint(draw.alpha));
}
