// Registers UIImage by name; its fields are those of TextureWidget.
#include "platform/ui/UIImage.h"

#include "platform/ui/UIFields.h"

GRILLORY_REGISTER(UIImage, TextureWidget) {}
