/*
 * Builds one set of low-pass weights, then slides it along the loop two samples at a time, reading
 * round the seam, so filtering and dropping every second sample happen in a single pass.
 */
#include "HalfRate.h"

#include <cmath>
#include <cstddef>
#include <numbers>

namespace {

constexpr int Taps = 127;                       // odd: the filter is centred on a sample
constexpr double Cutoff = 9700.0 / SampleRate;  // in cycles a sample

std::vector<double> LowPass() {
  std::vector<double> taps(Taps);
  const int middle = Taps / 2;
  double sum = 0;
  for (int k = 0; k < Taps; ++k) {
    const double x = k - middle;
    // The sinc is 0 / 0 at its middle, k = 63, so its limit is used there.
    const double sinc = x == 0 ? 2 * Cutoff : std::sin(2 * std::numbers::pi * Cutoff * x) / (std::numbers::pi * x);
    const double phase = 2 * std::numbers::pi * k / (Taps - 1);
    const double window = 0.42 - 0.5 * std::cos(phase) + 0.08 * std::cos(2 * phase);
    taps[size_t(k)] = sinc * window;
    sum += taps[size_t(k)];
  }
  for (double& tap : taps) tap /= sum;  // a steady level passes unchanged
  return taps;
}

}  // namespace

std::vector<float> HalfRateLoop(const Track& loop) {
  const std::vector<double> taps = LowPass();
  const std::ptrdiff_t length = std::ptrdiff_t(loop.Length());
  std::vector<float> half(size_t(length / 2));
  for (std::ptrdiff_t out = 0; out < std::ptrdiff_t(half.size()); ++out) {
    double sum = 0;
    for (std::ptrdiff_t k = 0; k < Taps; ++k) {
      // The remainder keeps the sign of a negative index: in a long loop, out = 0 and k = 0 give
      // -63, which becomes length - 63.
      std::ptrdiff_t at = (2 * out + k - Taps / 2) % length;
      if (at < 0) at += length;
      sum += taps[size_t(k)] * loop[size_t(at)];
    }
    half[size_t(out)] = float(sum);
  }
  return half;
}
