// A widget that fills its rectangle with its colour and alpha: a dimmer over the screen that
// needs no picture (a full-screen picture of one colour would hold 3.6 MiB at 720 x 1280).
#pragma once

#include "platform/ui/Widget.h"

class FillWidget : public Widget {
  GRILLORY_BEHAVIOUR(FillWidget)

 public:
  void Draw(const WidgetDraw& draw) override;
};
