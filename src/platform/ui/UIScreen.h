// The mapping between reference units (720 x 1280 by default, origin at the centre, y up)
// and framebuffer pixels (origin top left, y down): uniformly scaled to fit, centred, with
// the spare pixels on two sides left to the letterbox.
#pragma once

#include "platform/math/Affine2D.h"
#include "platform/math/Vector3.h"
#include "platform/render/PixelRect.h"

class UIScreen {
 public:
  static constexpr float referenceWidth = 720;
  static constexpr float referenceHeight = 1280;

  static UIScreen Fit(int screenWidth, int screenHeight, float width = referenceWidth, float height = referenceHeight);

  // Framebuffer pixels per reference unit.
  float scale() const { return pixelsPerUnit; }
  // The framebuffer pixels the reference area covers; the rest is letterbox.
  PixelRect ContentRect() const { return content; }
  Vector2 ToScreen(Vector2 reference) const;
  Vector2 ToReference(Vector2 screen) const;
  Affine2D ReferenceToScreen() const;

 private:
  float pixelsPerUnit = 1;
  Vector2 centre;
  PixelRect content;
};
