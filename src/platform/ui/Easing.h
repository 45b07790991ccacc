// Easing curves shared by the tweens, the value animation and the node animations.
#pragma once

#include <string>

enum class Ease { Linear, EaseIn, EaseOut, EaseInOut, Bounce, Back };

class Easing {
 public:
  // Maps linear progress t in [0, 1] onto the curve; 0 and 1 map onto themselves. Back
  // overshoots above 1 before settling, Bounce settles at 1 with decaying bounces.
  static float Evaluate(Ease ease, float t);

  // Scene-file names: "linear", "easeIn", "easeOut", "easeInOut", "bounce", "back".
  static const char* Name(Ease ease);
  static bool Parse(const std::string& name, Ease& ease);
};
