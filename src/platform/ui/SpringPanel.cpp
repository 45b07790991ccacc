// The spring motion of scroll view panels.
#include "platform/ui/SpringPanel.h"

#include <cmath>

#include "platform/time/Time.h"
#include "platform/ui/UIFields.h"

// Moves a node's local position to a target by exponential decay. Splitting a time span into more
// frames leaves the same distance, since the factors multiply: at strength 8, 0.1 seconds keep
// exp(-0.8), about 0.45 of it.
GRILLORY_REGISTER(SpringPanel, Behaviour) {
  type.Field("target", &SpringPanel::target);
  type.Field("strength", &SpringPanel::strength);
}

SpringPanel* SpringPanel::Begin(Node& node, Vector3 target, float strength) {
  SpringPanel* spring = node.GetComponent<SpringPanel>();
  if (!spring) spring = node.AddComponent<SpringPanel>();
  spring->target = target;
  spring->strength = strength;
  // Drops the callback of an earlier run, so set onFinished after each Begin.
  spring->onFinished = nullptr;
  spring->SetEnabled(true);
  return spring;
}

void SpringPanel::Animate() {
  const float keep = std::exp(-strength * Time::deltaTime());
  Vector3& position = node().localPosition;
  position = target + (position - target) * keep;
  const Vector3 left = target - position;
  if (std::sqrt(left.x * left.x + left.y * left.y + left.z * left.z) > 0.1f) return;
  position = target;
  // Disabled before the callback, so a callback that enables the spring again is not undone.
  SetEnabled(false);
  if (onFinished) onFinished();
}
