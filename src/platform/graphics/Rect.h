// A rectangle of screen pixels: x, y of the bottom-left corner (y counts up from the
// bottom of the screen, as screen points do), width and height.
#pragma once

struct Rect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
};
