// UIText: the second UI system's text: a label under the name the library's canvases use.
#pragma once

#include "platform/ui/Label.h"

class UIText : public Label {
  GRILLORY_BEHAVIOUR(UIText)
};
