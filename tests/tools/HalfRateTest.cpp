// The synthesiser's half-rate filter, on loops of pure tones whose every level is known: what
// lies below 8 kHz keeps its level, what would fold back from above 11 kHz is stopped, and the
// loop stays a loop.
#include "tools/synth/HalfRate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

namespace {

// One second of a tone: a whole number of cycles, so the track loops without a seam.
Track Tone(double hertz, double amplitude, std::size_t length = SampleRate) {
  Track track(length);
  for (std::size_t i = 0; i < length; ++i)
    track[i] = float(amplitude * std::sin(2 * std::numbers::pi * hertz * double(i) / SampleRate));
  return track;
}

// The amplitude of `hertz` in samples at `rate`, over a whole number of its cycles.
double Amplitude(const std::vector<float>& samples, double hertz, double rate) {
  std::complex<double> sum;
  for (std::size_t i = 0; i < samples.size(); ++i)
    sum += double(samples[i]) * std::polar(1.0, -2 * std::numbers::pi * hertz * double(i) / rate);
  return 2 * std::abs(sum) / double(samples.size());
}

double Decibels(double ratio) { return 20 * std::log10(ratio); }

TEST(HalfRate, TonesBelowEightKilohertzKeepTheirLevel) {
  for (double hertz : {100.0, 1000.0, 4000.0, 8000.0}) {
    const std::vector<float> half = HalfRateLoop(Tone(hertz, 0.5));
    ASSERT_EQ(half.size(), std::size_t(SampleRate / 2));
    EXPECT_NEAR(Decibels(Amplitude(half, hertz, SampleRate / 2.0) / 0.5), 0.0, 0.1) << hertz << " Hz";
  }
}

TEST(HalfRate, TonesThatWouldFoldBackAreStopped) {
  // At the half rate a tone above 11025 Hz would come back as 22050 Hz less its frequency.
  for (double hertz : {11100.0, 15000.0, 20000.0}) {
    const std::vector<float> half = HalfRateLoop(Tone(hertz, 0.5));
    EXPECT_LT(Decibels(Amplitude(half, SampleRate / 2.0 - hertz, SampleRate / 2.0) / 0.5), -60.0) << hertz << " Hz";
  }
}

TEST(HalfRate, TheLoopStaysALoopRoundItsSeam) {
  // The filter reaches round the seam: a tone loop comes out as the same tone with no step at
  // the join, where a filter that saw silence past the ends would fade both ends.
  const std::vector<float> half = HalfRateLoop(Tone(1000, 0.5));
  const double step = 2 * std::numbers::pi * 1000 / (SampleRate / 2.0);
  for (std::size_t i : {std::size_t(0), std::size_t(1), half.size() - 1})
    EXPECT_NEAR(half[i], 0.5 * std::sin(step * double(i)), 1e-3) << "sample " << i;
  EXPECT_EQ(HalfRateLoop(Tone(1000, 0.5, 4411)).size(), 2205u) << "an odd last sample is left out";
}

}  // namespace
