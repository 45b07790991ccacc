// UIImage: the second UI system's image: a texture widget (the share panel's picture) under the name the library's
// canvases use.
#pragma once

#include "platform/ui/TextureWidget.h"

class UIImage : public TextureWidget {
  GRILLORY_BEHAVIOUR(UIImage)
};
