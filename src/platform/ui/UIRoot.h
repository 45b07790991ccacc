// Marks the root of a UI tree: its widgets are drawn and its colliders hit. The tree is
// laid out in reference units (`referenceWidth` x `referenceHeight`, origin at the centre,
// y up), fitted uniformly to the framebuffer; the bars left over are painted in
// `letterboxColor` (black by default), the reference area in `backgroundColor` before the
// widgets are drawn.
#pragma once

#include "platform/math/Color.h"
#include "platform/scene/Behaviour.h"
#include "platform/ui/UIScreen.h"

class UIRoot : public Behaviour {
  GRILLORY_BEHAVIOUR(UIRoot)

 public:
  float referenceWidth = UIScreen::referenceWidth;
  float referenceHeight = UIScreen::referenceHeight;
  Color letterboxColor = Color::Black();
  Color backgroundColor = Color::Black();

  UIScreen Screen(int screenWidth, int screenHeight) const {
    return UIScreen::Fit(screenWidth, screenHeight, referenceWidth, referenceHeight);
  }
};
