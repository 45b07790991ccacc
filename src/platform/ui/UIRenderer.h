// Draws the UI of a scene into a framebuffer with the raster core: the letterbox bars,
// the reference area's background (unless it is fully transparent: then the cameras' picture
// stays under the widgets), then every widget of UIDrawList in draw order, each
// with its alpha, transform and scroll-view clip. Keeps its lists, the resampled pictures of
// scaled textures and the pictures of scaling text between frames.
#pragma once

#include "platform/render/Image.h"
#include "platform/render/ResampleCache.h"
#include "platform/render/TextPictures.h"
#include "platform/ui/UIDrawList.h"

class Scene;

class UIRenderer {
 public:
  // Without shortcuts every frame is drawn the long way, each scaled texture resampled, each
  // scaling label's picture made again and the reference area cleared: the reference the
  // shortcuts must match pixel for pixel.
  explicit UIRenderer(bool shortcuts = true) : shortcuts(shortcuts) {}

  void Render(Scene& scene, Image& framebuffer);

  const ResampleCache& Resampled() const { return resampled; }
  const TextPictures& TextPicturesKept() const { return textPictures; }

 private:
  bool shortcuts;
  UIDrawList list;
  ResampleCache resampled{0};
  TextPictures textPictures;
};
