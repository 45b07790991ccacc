// Widget geometry and alpha.
#include "platform/ui/Widget.h"

#include <algorithm>

#include "platform/scene/Node.h"
#include "platform/ui/UIFields.h"

// Binds the widget's fields and works out its bounds and alpha from the node tree at each call, so
// nothing here needs refreshing when a node moves or fades.
GRILLORY_REGISTER(Widget, Behaviour) {
  type.Field("width", &Widget::width);
  type.Field("height", &Widget::height);
  type.Field("pivot", &Widget::pivot);
  type.Field("depth", &Widget::depth);
  type.Field("color", &Widget::color);
  type.Field("alpha", &Widget::alpha);
}

// For size 100 x 40 and a centred pivot, box corner (0, 0) maps to (-50, 20) and (100, 40) to (50,
// -20).
Affine2D Widget::BoxToLocal(Vector2 size) const { return {1, 0, 0, -1, -pivot.x * size.x, (1 - pivot.y) * size.y}; }

UIRect Widget::WorldRect() const {
  const Vector2 size = Size();
  const Affine2D toWorld = node().WorldMatrix() * BoxToLocal(size);
  // Starts inside out so the first corner replaces all four limits. Every corner is tested because
  // rotation can make any of them the extreme.
  UIRect rect{1e30f, 1e30f, -1e30f, -1e30f};
  for (Vector2 corner : {Vector2{0, 0}, Vector2{size.x, 0}, Vector2{0, size.y}, size}) {
    const Vector2 p = toWorld.Apply(corner);
    rect = {std::min(rect.xMin, p.x), std::min(rect.yMin, p.y), std::max(rect.xMax, p.x), std::max(rect.yMax, p.y)};
  }
  return rect;
}

float Widget::InheritedAlpha(const Node& start) {
  float product = 1;
  for (const Node* at = &start; at; at = at->parent())
    if (const Widget* widget = at->GetComponent<Widget>()) product *= widget->alpha;
  return product;
}

float Widget::FinalAlpha() const {
  // Starts at the parent because InheritedAlpha includes the node it is given; starting here would
  // count this widget's alpha twice.
  const float above = node().parent() ? InheritedAlpha(*node().parent()) : 1.0f;
  return color.a * alpha * above;
}

Rgba Widget::Tint(float drawAlpha) const { return Rgba::FromFloat(color.r, color.g, color.b, drawAlpha); }
