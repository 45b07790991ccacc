// The restart of the listed tweens; an entry whose tween is gone is passed over.
#include "helpers/ZDResetAndPlayComponents.h"

#include "platform/scene/Reflect.h"

// Registers the four tween lists as named fields and, on enabling, runs them one after another
// through a single template helper.
GRILLORY_REGISTER(ZDResetAndPlayComponents, Behaviour) {
  type.Field("tweenScaleComponents", &ZDResetAndPlayComponents::tweenScaleComponents);
  type.Field("tweenPositionComponents", &ZDResetAndPlayComponents::tweenPositionComponents);
  type.Field("tweenRotationComponents", &ZDResetAndPlayComponents::tweenRotationComponents);
  type.Field("tweenAlphaComponents", &ZDResetAndPlayComponents::tweenAlphaComponents);
}

namespace {
template <class T>
void Restart(const std::vector<Ref<T>>& tweens) {
  // A Ref tests false for a null or destroyed target, and its arrow operator would then yield a
  // null pointer, so the test must come before the call.
  for (const Ref<T>& tween : tweens)
    if (tween) tween->Restart();
}
}  // namespace

void ZDResetAndPlayComponents::OnEnable() {
  Restart(tweenScaleComponents);
  Restart(tweenPositionComponents);
  Restart(tweenRotationComponents);
  Restart(tweenAlphaComponents);
}
