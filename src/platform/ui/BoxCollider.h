// The tap area of a UI node: a rectangle of `size` around `center` in the node's space.
// A size of (0, 0) takes the rectangle of the widget on the same node. Only enabled
// colliders are hit (Behaviour::SetEnabled); a disabled one lets taps through to what
// lies below it.
#pragma once

#include "platform/math/Affine2D.h"
#include "platform/scene/Behaviour.h"
#include "platform/ui/UIRect.h"

class BoxCollider : public Behaviour {
  GRILLORY_BEHAVIOUR(BoxCollider)

 public:
  Vector3 size;
  Vector3 center;

  // The rectangle in node space.
  UIRect LocalRect() const;
  // Whether a point in reference units lies on the collider (rotation and scale included).
  bool Contains(Vector2 worldPoint) const;
  // The centre in reference units, where a scripted tap on this node lands.
  Vector2 WorldCenter() const;
  // A tap on this collider: clicks every enabled button on its node.
  void Click();
};
