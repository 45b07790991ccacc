// Draws the UI of a scene into a framebuffer with the raster core: the letterbox bars,
// the reference area's background (unless it is fully transparent: then the cameras' picture
// stays under the widgets), then every widget of UiDrawList in draw order, each
// with its alpha, transform and scroll-view clip. Keeps its lists between frames.
#pragma once

#include "platform/render/Image.h"
#include "platform/ui/UiDrawList.h"

class Scene;

class UiRenderer {
 public:
  void Render(Scene& scene, Image& framebuffer);

 private:
  UiDrawList list;
};
