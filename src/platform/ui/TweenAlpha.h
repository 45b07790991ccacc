// Tweens the alpha of the widget on its node between `from` and `to`; through the widget
// the whole subtree below fades (see Widget).
#pragma once

#include "platform/ui/Tween.h"

class Widget;

class TweenAlpha : public Tween {
  GRILLORY_BEHAVIOUR(TweenAlpha)

 public:
  float from = 1;
  float to = 1;

  // Runs the node's TweenAlpha (added when missing) once from the current alpha to `target`.
  static TweenAlpha* Begin(Node& node, float seconds, float target);

  void Awake() override;

 protected:
  void Apply(float t) override;

 private:
  Widget* Target() const;
};
