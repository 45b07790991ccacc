// The field table of UIRoot.
#include "platform/ui/UIRoot.h"

#include "platform/ui/UIFields.h"

// Binds the reference size and the two colours by name, so scene data can replace the class
// defaults.
GRILLORY_REGISTER(UIRoot, Behaviour) {
  type.Field("referenceWidth", &UIRoot::referenceWidth);
  type.Field("referenceHeight", &UIRoot::referenceHeight);
  type.Field("letterboxColor", &UIRoot::letterboxColor);
  type.Field("backgroundColor", &UIRoot::backgroundColor);
}
