// Oscillator: one sound source with its running phase: sine, square, saw, triangle or noise.
// The phase carries from sample to sample, so the frequency may change every sample (sweeps,
// vibrato) without a click.
#pragma once

#include <cstdint>

enum class Waveform { Sine, Square, Saw, Triangle, Noise };

class Oscillator {
 public:
  explicit Oscillator(Waveform waveform, std::uint32_t seed = 1);

  // Next sample in [-1, 1] at `hz`; noise ignores the frequency.
  float Next(double hz);

 private:
  float NextNoise();

  Waveform waveform;
  double phase = 0.0;
  std::uint32_t noiseState;
};
