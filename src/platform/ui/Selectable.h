// Selectable: the second UI system's button, a ButtonWidget that can be clicked only while
// `interactable` (the library's interstitial buttons follow the advert queue).
#pragma once

#include "platform/ui/ButtonWidget.h"

class Selectable : public ButtonWidget {
  GRILLORY_BEHAVIOUR(Selectable)

 public:
  bool interactable = true;

 protected:
  bool Clickable() const override { return interactable && clickable; }
};
