// TweenAlpha drives the alpha of its node's widget.
#include "platform/ui/TweenAlpha.h"

#include "platform/Log.h"
#include "platform/ui/UIFields.h"
#include "platform/ui/Widget.h"

// Fades the widget on its node, which is looked up on each Apply rather than stored. Without a
// widget the tween still runs and finishes but changes nothing.
GRILLORY_REGISTER(TweenAlpha, Tween) {
  type.Field("from", &TweenAlpha::from);
  type.Field("to", &TweenAlpha::to);
}

TweenAlpha* TweenAlpha::Begin(Node& node, float seconds, float target) {
  const Widget* widget = node.GetComponent<Widget>();
  // Starting from the widget's present alpha avoids a jump when a fade is interrupted.
  return Tween::Begin<TweenAlpha>(node, seconds, widget ? widget->alpha : 1.0f, target);
}

void TweenAlpha::Awake() {
  if (!Target()) Log::Warning("TweenAlpha on '" + node().Path() + "' has no widget to fade");
}

Widget* TweenAlpha::Target() const { return node().GetComponent<Widget>(); }

void TweenAlpha::Apply(float t) {
  if (Widget* widget = Target()) widget->alpha = from + (to - from) * t;
}
