// Fitting the reference area into a framebuffer.
#include "platform/ui/UIScreen.h"

#include <algorithm>
#include <cmath>

// Fits the reference area with one scale for both axes and centres it; the conversions below share
// that scale and centre, and negate y because the two spaces run in opposite directions.
UIScreen UIScreen::Fit(int screenWidth, int screenHeight, float width, float height) {
  UIScreen screen;
  // The smaller ratio keeps the whole area visible: 720 x 1280 in 1080 x 2400 gives min(1.5,
  // 1.875) = 1.5, so the content is 1080 x 1920 starting at y = 240.
  screen.pixelsPerUnit = std::min(screenWidth / width, screenHeight / height);
  screen.centre = {screenWidth * 0.5f, screenHeight * 0.5f};
  const int contentWidth = static_cast<int>(std::lround(width * screen.pixelsPerUnit));
  const int contentHeight = static_cast<int>(std::lround(height * screen.pixelsPerUnit));
  screen.content = {(screenWidth - contentWidth) / 2, (screenHeight - contentHeight) / 2, contentWidth, contentHeight};
  return screen;
}

Vector2 UIScreen::ToScreen(Vector2 reference) const {
  return {centre.x + reference.x * pixelsPerUnit, centre.y - reference.y * pixelsPerUnit};
}

Vector2 UIScreen::ToReference(Vector2 screen) const {
  return {(screen.x - centre.x) / pixelsPerUnit, (centre.y - screen.y) / pixelsPerUnit};
}

Affine2D UIScreen::ReferenceToScreen() const { return {pixelsPerUnit, 0, 0, -pixelsPerUnit, centre.x, centre.y}; }
