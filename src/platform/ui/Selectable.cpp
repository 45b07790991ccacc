// The field table of Selectable.
#include "platform/ui/Selectable.h"

#include "platform/ui/UiFields.h"

GRILLORY_REGISTER(Selectable, ButtonWidget) { type.Field("interactable", &Selectable::interactable); }
