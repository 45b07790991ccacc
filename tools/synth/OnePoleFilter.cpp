// OnePoleFilter: y += a (x - y) for the low pass; the high pass is what the low pass removes.
#include "OnePoleFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Track.h"

OnePoleFilter::OnePoleFilter(Mode mode, double cutoffHz) : mode(mode) { SetCutoff(cutoffHz); }

void OnePoleFilter::SetCutoff(double hz) {
  const double limited = std::clamp(hz, 1.0, SampleRate * 0.49);
  coefficient = float(1.0 - std::exp(-2.0 * std::numbers::pi * limited / SampleRate));
}

float OnePoleFilter::Process(float x) {
  low += coefficient * (x - low);
  return mode == Mode::LowPass ? low : x - low;
}
