// Animates a node's scale to a target over a time with an ease, and when it arrives asks
// every behaviour on the node to run the completion method named by text (a node message:
// a missing receiver is no error). One animation per node: a new ScaleTo replaces the
// running one and starts from the node's current scale.
//
//   ValueAnimation::ScaleTo(node(), bigScale, 0.5f, Ease::Linear, "ToBigDone");
#pragma once

#include <string>

#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"
#include "platform/ui/Easing.h"

class ValueAnimation : public Behaviour {
  GRILLORY_BEHAVIOUR(ValueAnimation)

 public:
  Vector3 scale = Vector3::One();
  float time = 1;
  Ease ease = Ease::Linear;
  std::string onComplete;

  static ValueAnimation* ScaleTo(Node& node, Vector3 scale, float seconds, Ease ease, const std::string& onComplete);

  bool isRunning() const { return running; }
  void Animate() override;

 private:
  Vector3 from;
  float elapsed = 0;
  bool running = false;
};
