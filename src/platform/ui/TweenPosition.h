// Tweens the node's local position between `from` and `to`.
#pragma once

#include "platform/ui/Tween.h"

class TweenPosition : public Tween {
  GRILLORY_BEHAVIOUR(TweenPosition)

 public:
  Vector3 from = Vector3{};
  Vector3 to = Vector3{};

  // Runs the node's TweenPosition (added when missing) once from the current value to `target`.
  static TweenPosition* Begin(Node& node, float seconds, Vector3 target) {
    return Tween::Begin<TweenPosition>(node, seconds, node.localPosition, target);
  }

 protected:
  void Apply(float t) override { node().localPosition = from + (to - from) * t; }
};
