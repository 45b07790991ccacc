// OnePoleFilter: the gentlest low- or high-pass (6 dB per octave), enough to soften a wave or
// thin out noise; the cutoff may move every sample.
#pragma once

class OnePoleFilter {
 public:
  enum class Mode { LowPass, HighPass };

  OnePoleFilter(Mode mode, double cutoffHz);

  void SetCutoff(double hz);
  float Process(float x);

 private:
  Mode mode;
  float coefficient = 1.0f;
  float low = 0.0f;
};
