// The field table of UiRoot.
#include "platform/ui/UiRoot.h"

#include "platform/ui/UiFields.h"

// Binds the reference size and the two colours by name, so scene data can replace the class
// defaults.
GRILLORY_REGISTER(UiRoot, Behaviour) {
  type.Field("referenceWidth", &UiRoot::referenceWidth);
  type.Field("referenceHeight", &UiRoot::referenceHeight);
  type.Field("letterboxColor", &UiRoot::letterboxColor);
  type.Field("backgroundColor", &UiRoot::backgroundColor);
}
