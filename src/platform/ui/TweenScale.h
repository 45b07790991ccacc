// Tweens the node's local scale between `from` and `to`.
#pragma once

#include "platform/ui/Tween.h"

class TweenScale : public Tween {
  GRILLORY_BEHAVIOUR(TweenScale)

 public:
  Vector3 from = Vector3::One();
  Vector3 to = Vector3::One();

  // Runs the node's TweenScale (added when missing) once from the current value to `target`.
  static TweenScale* Begin(Node& node, float seconds, Vector3 target) {
    return Tween::Begin<TweenScale>(node, seconds, node.localScale, target);
  }

 protected:
  void Apply(float t) override { node().localScale = from + (to - from) * t; }
};
