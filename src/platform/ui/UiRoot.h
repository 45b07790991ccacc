// Marks the root of a UI tree: its widgets are drawn and its colliders hit. The tree is
// laid out in reference units (`referenceWidth` x `referenceHeight`, origin at the centre,
// y up), fitted uniformly to the framebuffer; the bars left over are painted in
// `letterboxColor` (black by default), the reference area in `backgroundColor` before the
// widgets are drawn.
#pragma once

#include "platform/math/Color.h"
#include "platform/scene/Behaviour.h"
#include "platform/ui/UiScreen.h"

class UiRoot : public Behaviour {
  GRILLORY_BEHAVIOUR(UiRoot)

 public:
  float referenceWidth = UiScreen::referenceWidth;
  float referenceHeight = UiScreen::referenceHeight;
  Color letterboxColor = Color::Black();
  Color backgroundColor = Color::Black();

  UiScreen Screen(int screenWidth, int screenHeight) const {
    return UiScreen::Fit(screenWidth, screenHeight, referenceWidth, referenceHeight);
  }
};
