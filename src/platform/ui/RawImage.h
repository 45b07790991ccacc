// RawImage: the second UI system's raw image: a texture widget (the promotion banners) under the name the library's
// canvases use.
#pragma once

#include "platform/ui/TextureWidget.h"

class RawImage : public TextureWidget {
  GRILLORY_BEHAVIOUR(RawImage)
};
