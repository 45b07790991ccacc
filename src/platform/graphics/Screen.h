// The screen: its size in pixels and the framebuffer that cameras and the UI draw into and
// the backend presents. The frame loop sets the size from the window (or --size) each frame.
//
// Screen points are pixels from the bottom-left corner, y up; framebuffer rows run from the
// top of the screen down, as Image rows do.
#pragma once

#include "platform/render/Image.h"

class Screen {
 public:
  static int width();
  static int height();
  // Resizes the framebuffer when the size changes (its pixels are then cleared); a size
  // below 1 is refused with an error and the screen keeps its size.
  static void SetSize(int width, int height);
  // Premultiplied RGBA8, width() x height(); starts at the 720 x 1280 reference size.
  static Image& FrameBuffer();
};
