// The pulse's two halves; each names the other as its completion method.
#include "helpers/ScaleUpDown.h"

#include "platform/scene/Reflect.h"
#include "platform/ui/ValueAnimation.h"

// Runs the pulse as a relay: OnEnable starts ToBig, its end calls ToBigDone, which starts
// ToNormal, whose end leads back to ToBig. Completion methods are named by text, so those names
// must match the ones registered here.
GRILLORY_REGISTER(ScaleUpDown, Behaviour) {
  type.Field("bigScale", &ScaleUpDown::bigScale);
  type.Field("normalScale", &ScaleUpDown::normalScale);
  type.Method("ToBig", &ScaleUpDown::ToBig);
  type.Method("ToBigDone", &ScaleUpDown::ToBigDone);
  type.Method("ToNormal", &ScaleUpDown::ToNormal);
  type.Method("ToNormalDone", &ScaleUpDown::ToNormalDone);
}

void ScaleUpDown::ToBig() { ValueAnimation::ScaleTo(node(), bigScale, halfSeconds, Ease::Linear, "ToBigDone"); }

void ScaleUpDown::ToNormal() {
  ValueAnimation::ScaleTo(node(), normalScale, halfSeconds, Ease::Linear, "ToNormalDone");
}
