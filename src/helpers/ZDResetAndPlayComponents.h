// Restarts a scene-chosen set of tweens from their beginning each time it is enabled:
// the scale tweens, then the position, rotation and alpha tweens, each list in order.
#pragma once

#include <vector>

#include "platform/Object.h"
#include "platform/scene/Behaviour.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/TweenPosition.h"
#include "platform/ui/TweenRotation.h"
#include "platform/ui/TweenScale.h"

class ZDResetAndPlayComponents : public Behaviour {
  GRILLORY_BEHAVIOUR(ZDResetAndPlayComponents)
 public:
  std::vector<Ref<TweenScale>> tweenScaleComponents;
  std::vector<Ref<TweenPosition>> tweenPositionComponents;
  std::vector<Ref<TweenRotation>> tweenRotationComponents;
  std::vector<Ref<TweenAlpha>> tweenAlphaComponents;

  void OnEnable() override;
};
