// The field table of TweenRotation.
#include "platform/ui/TweenRotation.h"

#include "platform/ui/UIFields.h"

GRILLORY_REGISTER(TweenRotation, Tween) {
  type.Field("from", &TweenRotation::from);
  type.Field("to", &TweenRotation::to);
}
