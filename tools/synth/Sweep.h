// Sweep: an exponential glide of a frequency (pitch sweeps, filter sweeps), which the ear
// hears as an even slide.
#pragma once

#include <algorithm>
#include <cmath>

struct Sweep {
  double from = 440.0;
  double to = 440.0;
  double seconds = 0.0;

  double At(double t) const {
    if (seconds <= 0.0 || t >= seconds) return to;
    return from * std::pow(to / from, std::max(0.0, t) / seconds);
  }
};
