// The screen size and the framebuffer it owns.
#include "platform/graphics/Screen.h"

#include <string>

#include "platform/Log.h"

namespace {
// Every frame writes the whole framebuffer, so its memory is taken when it is made (a fill of
// clear pixels), not in the first frame drawn into it.
Image MakeFrameBuffer(int width, int height) {
  Image image(width, height);
  image.SetPremultiplied(true);
  image.Fill({});
  return image;
}

Image& Buffer() {
  static Image buffer = MakeFrameBuffer(720, 1280);
  return buffer;
}
}  // namespace

int Screen::width() { return Buffer().Width(); }
int Screen::height() { return Buffer().Height(); }

void Screen::SetSize(int width, int height) {
  if (width < 1 || height < 1) {
    Log::Error("Screen size " + std::to_string(width) + " x " + std::to_string(height) +
               " refused: both sides need at least one pixel");
    return;
  }
  // Assigning into the same Image keeps references from FrameBuffer() valid across a resize. An
  // unchanged size keeps the pixels.
  if (width != Buffer().Width() || height != Buffer().Height()) Buffer() = MakeFrameBuffer(width, height);
}

Image& Screen::FrameBuffer() { return Buffer(); }
