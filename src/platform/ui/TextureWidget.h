// A widget that shows a whole texture stretched over its rectangle, tinted by its colour.
// Scene files set `mainTexture` by resource path ("items/5").
#pragma once

#include <memory>

#include "platform/resources/Texture2D.h"
#include "platform/ui/Widget.h"

class TextureWidget : public Widget {
  GRILLORY_BEHAVIOUR(TextureWidget)

 public:
  std::shared_ptr<Texture2D> mainTexture;

  // The texture drawn; sprite widgets resolve theirs by name.
  virtual const Texture2D* texture() { return mainTexture.get(); }
  // Size becomes the picture's own pixel size (one texel per reference unit).
  void MakePixelPerfect();
  void Draw(const WidgetDraw& draw) override;
};
