// Shows the studio's cross-promotion while its node is enabled, and asks to hide it again
// when the node is disabled.
#pragma once

#include "platform/scene/Behaviour.h"

class ZDCrossPromoPlacement : public Behaviour {
  GRILLORY_BEHAVIOUR(ZDCrossPromoPlacement)
 public:
  void OnEnable() override;
  void OnDisable() override;
};
