// The on-screen log view's button: slides the view's scrolling area 1000 units to the
// right (out of sight) and back. Each enabling toggles once, so the view starts hidden.
#pragma once

#include "platform/Object.h"
#include "platform/scene/Behaviour.h"

class ZDLogScrollViewScript : public Behaviour {
  GRILLORY_BEHAVIOUR(ZDLogScrollViewScript)
 public:
  // The scrolling area that slides (set in the scene).
  Ref<Node> scrollview;
  // Whether the next toggle hides the view.
  bool visible = true;

  void OnEnable() override { Button_ShowHideLogClicked(); }
  void Button_ShowHideLogClicked();
};
