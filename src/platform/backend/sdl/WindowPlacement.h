// WindowPlacement: where the desktop window was and how big, in screen points, and whether it
// was full screen; the rectangle is the window's last one outside full screen, so leaving full
// screen on a later run gives the player back the window they had.
#pragma once

struct WindowPlacement {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool fullscreen = false;
  bool operator==(const WindowPlacement&) const = default;
};
