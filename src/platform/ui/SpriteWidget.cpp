// Sprite name resolution.
#include "platform/ui/SpriteWidget.h"

#include "platform/Log.h"
#include "platform/resources/Resources.h"
#include "platform/ui/UIFields.h"

// Looks up the texture lazily, when texture() is called, and keeps it in the inherited mainTexture
// until spriteName differs from the name last tried.
GRILLORY_REGISTER(SpriteWidget, TextureWidget) { type.Field("spriteName", &SpriteWidget::spriteName); }

const Texture2D* SpriteWidget::texture() {
  if (!resolved || resolvedName != spriteName) {
    // Marked before loading, so a failed name is not tried again on every call.
    resolved = true;
    resolvedName = spriteName;
    mainTexture = nullptr;
    if (!spriteName.empty()) {
      std::string error;
      mainTexture = Resources::LoadTexture(TexturePath(spriteName), &error);
      if (!mainTexture) Log::Warning("sprite '" + spriteName + "' on '" + node().Path() + "': " + error);
    }
  }
  return mainTexture.get();
}
