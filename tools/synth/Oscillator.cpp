// Oscillator: band-limited square and saw (polyBLEP), sine, triangle, and white noise from
// a seeded xorshift so every render is reproducible.
#include "Oscillator.h"

#include <cmath>
#include <numbers>

#include "Track.h"

namespace {

// Smooths the step of a naive square or saw around a phase wrap, which removes most of the
// aliasing that makes bare digital waves sound harsh at high notes.
double PolyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

}  // namespace

Oscillator::Oscillator(Waveform waveform, std::uint32_t seed)
    : waveform(waveform), noiseState(seed == 0 ? 0x9E3779B9u : seed) {}

float Oscillator::Next(double hz) {
  if (waveform == Waveform::Noise) return NextNoise();
  const double dt = hz / SampleRate;
  double value = 0.0;
  switch (waveform) {
    case Waveform::Sine: value = std::sin(2.0 * std::numbers::pi * phase); break;
    case Waveform::Saw: value = 2.0 * phase - 1.0 - PolyBlep(phase, dt); break;
    case Waveform::Square:
      value = phase < 0.5 ? 1.0 : -1.0;
      value += PolyBlep(phase, dt);
      value -= PolyBlep(std::fmod(phase + 0.5, 1.0), dt);
      break;
    case Waveform::Triangle:
      // A triangle has no steps, only corners, so it aliases little even drawn naively;
      // the quarter-turn offset makes it start at zero like the sine.
      value = 4.0 * std::abs(std::fmod(phase + 0.75, 1.0) - 0.5) - 1.0;
      break;
    case Waveform::Noise: break;
  }
  phase += dt;
  phase -= std::floor(phase);
  return float(value);
}

float Oscillator::NextNoise() {
  noiseState ^= noiseState << 13;
  noiseState ^= noiseState >> 17;
  noiseState ^= noiseState << 5;
  return float(noiseState) / 2147483648.0f - 1.0f;
}
