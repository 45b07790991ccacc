// Collider geometry and taps.
#include "platform/ui/BoxCollider.h"

#include "platform/scene/Node.h"
#include "platform/ui/ButtonWidget.h"
#include "platform/ui/UIFields.h"
#include "platform/ui/Widget.h"

// Answers whether a point lies on a node's tap rectangle and passes taps to the buttons beside it.
// LocalRect yields the rectangle in node space, and Contains and WorldCenter relate it to
// reference units through the node's world matrix.
GRILLORY_REGISTER(BoxCollider, Behaviour) {
  type.Field("size", &BoxCollider::size);
  type.Field("center", &BoxCollider::center);
  type.Method("Click", &BoxCollider::Click);
}

UIRect BoxCollider::LocalRect() const {
  if (size.x == 0 && size.y == 0)
    if (const Widget* widget = node().GetComponent<Widget>()) {
      const Vector2 extent = widget->Size();
      // The pivot is a fraction of the widget's size: pivot (0.5, 0.5) on 100 x 40 gives a
      // rectangle from (-50, -20) to (50, 20), before `center` shifts it.
      const float left = -widget->pivot.x * extent.x, bottom = -widget->pivot.y * extent.y;
      return {left + center.x, bottom + center.y, left + extent.x + center.x, bottom + extent.y + center.y};
    }
  return {center.x - size.x / 2, center.y - size.y / 2, center.x + size.x / 2, center.y + size.y / 2};
}

bool BoxCollider::Contains(Vector2 worldPoint) const {
  const Affine2D toWorld = node().WorldMatrix();
  // A node scaled to nothing (a button popping in from scale 0) covers no point.
  if (toWorld.a * toWorld.d - toWorld.b * toWorld.c == 0) return false;
  return LocalRect().Contains(toWorld.Inverse().Apply(worldPoint));
}

Vector2 BoxCollider::WorldCenter() const { return node().WorldMatrix().Apply(LocalRect().center()); }

void BoxCollider::Click() {
  // A click binding may destroy this node, so the reference is tested again before each button.
  Ref<Node> self(&node());
  for (ButtonWidget* button : node().GetComponents<ButtonWidget>())
    if (self && button->IsAlive() && button->isActiveAndEnabled()) button->OnClick();
}
