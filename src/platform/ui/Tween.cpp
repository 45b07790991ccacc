// Tween progress, styles and the finished notification.
#include "platform/ui/Tween.h"

#include <cmath>

#include "platform/time/Time.h"
#include "platform/ui/UIFields.h"

// Drives a progress between 0 and 1 and passes its eased value to the subclass through Apply. Each
// frame Animate uses up the delay, Advance moves the progress by the style's rules, Sample applies
// it, and Finish runs when a Once tween arrives. The stored progress is not eased, so playing in
// reverse retraces the same curve.
template <>
struct FieldTraits<TweenStyle> {
  static void Remap(TweenStyle&, const ObjectRemap&) {}
  static std::string Bind(TweenStyle& field, const nlohmann::json& value, SceneBindContext&) {
    return BindNamedEnum(field, value, {"once", "loop", "pingPong"});
  }
};

GRILLORY_REGISTER(Tween, Behaviour) {
  type.Field("duration", &Tween::duration);
  type.Field("delay", &Tween::delay);
  type.Field("ease", &Tween::ease);
  type.Field("style", &Tween::style);
  type.Field("onFinished", &Tween::onFinished);
  type.Method("PlayForward", &Tween::PlayForward);
  type.Method("PlayReverse", &Tween::PlayReverse);
  type.Method("ResetToBeginning", &Tween::ResetToBeginning);
}

void Tween::Play(bool forward) {
  direction = forward ? 1.0f : -1.0f;
  delayLeft = delay;
  SetEnabled(true);
}

void Tween::ResetToBeginning() {
  delayLeft = delay;
  Sample(0);
}

void Tween::Sample(float factor) {
  progress = factor;
  Apply(Easing::Evaluate(ease, factor));
}

bool Tween::Advance(float step) {
  progress += direction * step;
  if (style == TweenStyle::Loop) {
    // Keeps the overshoot: 1.25 becomes 0.25, and -0.25 becomes 0.75.
    if (progress > 1 || progress < 0) progress -= std::floor(progress);
    return false;
  }
  if (style == TweenStyle::PingPong) {
    // A step longer than the tween folds back and forth until it lands inside.
    while (progress > 1 || progress < 0) {
      // For example 2.3 folds to -0.3 and then to 0.3, turning the direction twice.
      progress = progress > 1 ? 2 - progress : -progress;
      direction = -direction;
    }
    return false;
  }
  if (direction > 0 && progress >= 1) return progress = 1, true;
  if (direction < 0 && progress <= 0) return progress = 0, true;
  return false;
}

void Tween::Animate() {
  float seconds = Time::deltaTime();
  if (delayLeft > 0) {
    delayLeft -= seconds;
    if (delayLeft > 0) return;
    // The part of the frame beyond the delay still moves the tween: 0.02 left in a frame of 0.05
    // gives 0.03.
    seconds = -delayLeft;
    delayLeft = 0;
  }
  const bool done = duration > 0 ? Advance(seconds / duration) : Advance(1);
  Sample(progress);
  // Comes after Sample, so the callbacks see the end value in place.
  if (done) Finish();
}

void Tween::Finish() {
  SetEnabled(false);
  // The action may destroy the node, so the reference is tested before the bindings use it.
  Ref<Node> self(&node());
  if (onFinishedAction) onFinishedAction();
  if (self) EventBinding::RunAll(onFinished, node());
}
