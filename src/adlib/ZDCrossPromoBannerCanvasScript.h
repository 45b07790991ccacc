// The behaviour on the promotion's banner canvas: the canvas survives scene loads (a copy
// a later scene brings gives way), and a tap on a banner opens the promoted game's store page.
#pragma once

#include "platform/scene/Behaviour.h"

class ZDCrossPromoBannerCanvasScript : public Behaviour {
  GRILLORY_BEHAVIOUR(ZDCrossPromoBannerCanvasScript)
 public:
  void Awake() override;
  // Bound to each placement's tap area.
  void BannerClicked();
};
