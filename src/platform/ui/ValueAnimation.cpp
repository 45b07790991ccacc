// Scale animations with a completion message.
#include "platform/ui/ValueAnimation.h"

#include "platform/scene/Node.h"
#include "platform/time/Time.h"
#include "platform/ui/UIFields.h"

// Tweens a node's scale: ScaleTo stores the start and target and marks the behaviour running, then
// Animate advances it by the frame time until it arrives. Binding the fields does not start
// anything, since only ScaleTo sets `running`.
GRILLORY_REGISTER(ValueAnimation, Behaviour) {
  type.Field("scale", &ValueAnimation::scale);
  type.Field("time", &ValueAnimation::time);
  type.Field("ease", &ValueAnimation::ease);
  type.Field("onComplete", &ValueAnimation::onComplete);
}

ValueAnimation* ValueAnimation::ScaleTo(Node& node, Vector3 scale, float seconds, Ease ease,
                                        const std::string& onComplete) {
  // Reusing the behaviour means a replaced animation never sends its own completion message.
  ValueAnimation* animation = node.GetComponent<ValueAnimation>();
  if (!animation) animation = node.AddComponent<ValueAnimation>();
  animation->scale = scale;
  animation->time = seconds;
  animation->ease = ease;
  animation->onComplete = onComplete;
  animation->from = node.localScale;
  animation->elapsed = 0;
  animation->running = true;
  return animation;
}

void ValueAnimation::Animate() {
  if (!running) return;
  elapsed += Time::deltaTime();
  // A zero or negative time counts as arrived, which avoids the division and lands on the target
  // at the next Animate.
  const float t = time > 0 ? elapsed / time : 1.0f;
  if (t < 1) {
    node().localScale = Vector3::Lerp(from, scale, Easing::Evaluate(ease, t));
    return;
  }
  node().localScale = scale;
  // Cleared before the message goes out; done afterwards, it would stop an animation the receiver
  // had just started.
  running = false;
  // The completion may start the next animation on this same behaviour.
  if (!onComplete.empty()) node().SendMessage(onComplete);
}
