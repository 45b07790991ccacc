// Registers RawImage by name; its fields are those of TextureWidget.
#include "platform/ui/RawImage.h"

#include "platform/ui/UIFields.h"

GRILLORY_REGISTER(RawImage, TextureWidget) {}
