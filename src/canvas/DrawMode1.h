// What a stroke of the eating canvas does.
#pragma once

enum class DrawMode1 {
  Default = 0,      // round brush
  CustomBrush = 1,  // stamp of a brush image
  FloodFill = 2,    // fill of a connected area
  Pattern = 3,      // round brush filled with a tiled pattern image
};
