// Tweens the node's local Euler angles (degrees; only z turns a 2D node) between `from` and `to`.
#pragma once

#include "platform/ui/Tween.h"

class TweenRotation : public Tween {
  GRILLORY_BEHAVIOUR(TweenRotation)

 public:
  Vector3 from = Vector3{};
  Vector3 to = Vector3{};

  // Runs the node's TweenRotation (added when missing) once from the current value to `target`.
  static TweenRotation* Begin(Node& node, float seconds, Vector3 target) {
    return Tween::Begin<TweenRotation>(node, seconds, node.localEulerAngles, target);
  }

 protected:
  void Apply(float t) override { node().localEulerAngles = from + (to - from) * t; }
};
