// A text widget: UTF-8 `text` (lines split at "\n") in `fontSize` reference units,
// aligned inside the widget's rectangle, with an optional outline or drop shadow (scene files
// give `fontSize` from 1 to 1000 and `effectSize` from 0 to 100).
// With `width` or `height` 0 the rectangle is the text's own measured size. While a scale
// tween plays on its node or a node above, the label is drawn from a picture of its text (see
// TextRenderer::Draw); at rest it is drawn crisp at its own size.
// NOTE: game code keeps numbers in labels (the round score is the score label's text).
#pragma once

#include <string>

#include "platform/render/TextLayout.h"
#include "platform/render/TextRenderer.h"
#include "platform/ui/UIFonts.h"
#include "platform/ui/Widget.h"

class Label : public Widget {
  GRILLORY_BEHAVIOUR(Label)

 public:
  Label() { width = height = 0; }

  std::string text;
  int fontSize = 32;
  std::string font = UIFonts::defaultFont;
  HAlign alignment = HAlign::Center;
  VAlign verticalAlignment = VAlign::Middle;
  float lineSpacing = 1;
  TextEffect effect = TextEffect::None;
  Color effectColor = Color::Black();
  int effectSize = 2;  // outline width or shadow offset, in reference units

  Vector2 Size() const override;
  void Draw(const WidgetDraw& draw) override;
  // A scale tween or scale animation is playing on the label's node or a node above.
  bool Scaling() const;
};
