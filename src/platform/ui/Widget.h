// The base of every UI widget: a rectangle of `width` x `height` reference units around
// the node's origin, placed by `pivot` ((0, 0) bottom left, (0.5, 0.5) centre, (1, 1) top
// right), drawn in `depth` order with `color` and `alpha`.
//
// NOTE: a widget's `alpha` also fades every widget below its node, so a plain Widget (it
// draws nothing) serves as a fading group for a subtree, as the burger stack's alpha
// tween needs. Draw alpha = color.a x alpha x the alpha of each widget above.
#pragma once

#include "platform/math/Affine2D.h"
#include "platform/math/Color.h"
#include "platform/render/Rgba.h"
#include "platform/scene/Behaviour.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/WidgetDraw.h"

class Widget : public Behaviour {
  GRILLORY_BEHAVIOUR(Widget)

 public:
  float width = 100;
  float height = 100;
  Vector2 pivot{0.5f, 0.5f};
  int depth = 0;
  Color color = Color::White();
  float alpha = 1;

  // The bounding box of the widget's rectangle in reference units.
  UIRect WorldRect() const;
  // color.a x alpha x the alpha of every widget on the nodes above.
  float FinalAlpha() const;
  // The alpha this widget hands down to the widgets below its node.
  static float InheritedAlpha(const Node& node);

  // The widget's own size; labels without a set size measure their text.
  virtual Vector2 Size() const { return {width, height}; }
  virtual void Draw(const WidgetDraw& draw) {}

 protected:
  // Maps a box (0..w, 0..h, y down, as images and text are laid out) onto the widget's
  // rectangle in node space (y up).
  Affine2D BoxToLocal(Vector2 size) const;
  // The colour as the raster core takes it, with the draw's alpha.
  Rgba Tint(float drawAlpha) const;
};
