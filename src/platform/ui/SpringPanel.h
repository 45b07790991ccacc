// Springs its node's local position towards `target`: each frame the remaining distance
// shrinks by the factor exp(-strength x delta), on game time. Within 0.1 units the node
// snaps onto the target, the spring disables itself and `onFinished` runs.
#pragma once

#include <functional>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Node.h"

class SpringPanel : public Behaviour {
  GRILLORY_BEHAVIOUR(SpringPanel)

 public:
  Vector3 target;
  float strength = 8;
  std::function<void()> onFinished;

  // The node's spring (added when missing), set to `target` and running.
  static SpringPanel* Begin(Node& node, Vector3 target, float strength);

  void Animate() override;
};
