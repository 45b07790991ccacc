// The field table of TweenScale.
#include "platform/ui/TweenScale.h"

#include "platform/ui/UIFields.h"

GRILLORY_REGISTER(TweenScale, Tween) {
  type.Field("from", &TweenScale::from);
  type.Field("to", &TweenScale::to);
}
