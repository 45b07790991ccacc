// The field table of Selectable.
#include "platform/ui/Selectable.h"

#include "platform/ui/UIFields.h"

GRILLORY_REGISTER(Selectable, ButtonWidget) { type.Field("interactable", &Selectable::interactable); }
