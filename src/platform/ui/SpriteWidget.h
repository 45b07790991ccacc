// A texture widget whose picture is named: sprite "button_sound" is the packaged texture
// "ui/button_sound". The name is resolved when it changes; a missing sprite is reported
// once per name and draws nothing.
#pragma once

#include <string>

#include "platform/ui/TextureWidget.h"

class SpriteWidget : public TextureWidget {
  GRILLORY_BEHAVIOUR(SpriteWidget)

 public:
  std::string spriteName;

  static std::string TexturePath(const std::string& sprite) { return "ui/" + sprite; }
  const Texture2D* texture() override;

 private:
  std::string resolvedName;
  bool resolved = false;
};
