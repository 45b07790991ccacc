// The field table of TweenPosition.
#include "platform/ui/TweenPosition.h"

#include "platform/ui/UIFields.h"

GRILLORY_REGISTER(TweenPosition, Tween) {
  type.Field("from", &TweenPosition::from);
  type.Field("to", &TweenPosition::to);
}
