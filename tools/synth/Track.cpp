// Track: mixing and whole-clip edits on a mono float buffer.
#include "Track.h"

#include <algorithm>
#include <cmath>
#include <numbers>

Track::Track(std::size_t length) : samples(length, 0.0f) {}

// Negative times count as zero, which keeps the conversion to an unsigned size in range.
std::size_t Track::SamplesOf(double seconds) { return std::size_t(std::lround(std::max(0.0, seconds) * SampleRate)); }

Track Track::OfSeconds(double seconds) { return Track(SamplesOf(seconds)); }

void Track::Mix(const Track& other, std::size_t at, float gain) {
  // Growing comes first so the additions stay in bounds; any gap before `at` is silence.
  if (samples.size() < at + other.Length()) samples.resize(at + other.Length(), 0.0f);
  for (std::size_t i = 0; i < other.Length(); ++i) samples[at + i] += gain * other[i];
}

void Track::MixWrapped(const Track& other, std::size_t at, float gain) {
  if (samples.empty()) return;
  // The remainder lets a sound longer than the loop go round several times, adding to itself.
  for (std::size_t i = 0; i < other.Length(); ++i) samples[(at + i) % samples.size()] += gain * other[i];
}

void Track::EchoLoop(std::size_t delay, float feedback, float wet) {
  if (samples.empty() || delay == 0) return;
  const std::size_t n = samples.size();
  // The echo of a loop is the fixed point of y[i] = x[i] + feedback * y[i - delay] taken
  // round the circle; a few passes converge because the feedback is well below one.
  std::vector<float> echo(n, 0.0f);
  // Within a pass, samples from `delay` on read values just updated, while earlier ones read the
  // loop's end from the pass before. Each pass so carries the tail once more across the seam.
  // Adding n before subtracting keeps the unsigned index from going below zero.
  for (int pass = 0; pass < 6; ++pass)
    for (std::size_t i = 0; i < n; ++i) echo[i] = samples[i] + feedback * echo[(i + n - delay % n) % n];
  for (std::size_t i = 0; i < n; ++i) samples[i] += wet * (echo[(i + n - delay % n) % n]);
}

void Track::CrossfadeLoop(std::size_t loopLength) {
  if (loopLength == 0 || samples.size() <= loopLength) return;
  // The overrun can be longer than the loop, but only one loop's length of it is folded in.
  const std::size_t fade = std::min(samples.size() - loopLength, loopLength);
  for (std::size_t i = 0; i < fade; ++i) {
    // Equal-power curves keep the level steady across the crossfade of uncorrelated noise.
    const double t = (double(i) + 0.5) / double(fade);
    const float in = float(std::sin(t * std::numbers::pi / 2));
    const float out = float(std::cos(t * std::numbers::pi / 2));
    // At the start `in` is near 0 and `out` near 1, so sample 0 is almost samples[loopLength], the
    // natural successor of the last sample kept.
    samples[i] = samples[i] * in + samples[loopLength + i] * out;
  }
  samples.resize(loopLength);
}

void Track::Scale(float gain) {
  for (float& s : samples) s *= gain;
}

void Track::SoftClip(float drive) {
  // Dividing by tanh(drive) keeps an input of 1 at 1. With drive 1.3 quiet samples rise about 1.5
  // times. `drive` must not be zero.
  const float norm = std::tanh(drive);
  for (float& s : samples) s = std::tanh(drive * s) / norm;
}

void Track::Normalise(float peakDb) {
  const float peak = Peak();
  // Silence stays as it is, avoiding a division by zero; -6 dB aims for a peak of about 0.5.
  if (peak > 0.0f) Scale(std::pow(10.0f, peakDb / 20.0f) / peak);
}

void Track::FadeEdges(double inSeconds, double outSeconds) {
  // Fades are cut to the clip's length; on a short clip they may overlap, and both then apply.
  const std::size_t in = std::min(SamplesOf(inSeconds), samples.size());
  const std::size_t out = std::min(SamplesOf(outSeconds), samples.size());
  for (std::size_t i = 0; i < in; ++i) samples[i] *= float(i) / float(in);
  for (std::size_t i = 0; i < out; ++i) samples[samples.size() - 1 - i] *= float(i) / float(out);
}

float Track::Peak() const {
  float peak = 0.0f;
  for (float s : samples) peak = std::max(peak, std::abs(s));
  return peak;
}

float Track::Rms() const {
  if (samples.empty()) return 0.0f;
  // Summed in double so small squares are not lost in a long clip's total.
  double sum = 0.0;
  for (float s : samples) sum += double(s) * s;
  return float(std::sqrt(sum / double(samples.size())));
}
