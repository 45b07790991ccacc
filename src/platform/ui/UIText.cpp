// Registers UIText by name; its fields are those of Label.
#include "platform/ui/UIText.h"

#include "platform/ui/UIFields.h"

GRILLORY_REGISTER(UIText, Label) {}
