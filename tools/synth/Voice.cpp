// Voice: per-sample rendering of one note. The low and high pass run as two one-pole stages
// each, which gives a 12 dB per octave slope: one stage alone barely tames a square wave.
#include "Voice.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "OnePoleFilter.h"

namespace {

// Vibrato fades in over the first moments of a note, as a player's would.
constexpr double VibratoOnsetSeconds = 0.2;

}  // namespace

Track Voice::Render(double hz, double held, float velocity, std::uint32_t seed) const {
  Track note = Track::OfSeconds(envelope.Length(held));
  Oscillator main(waveform, seed);
  Oscillator second(waveform, seed * 7919u + 1u);
  Oscillator hiss(Waveform::Noise, seed * 104729u + 3u);
  using Mode = OnePoleFilter::Mode;
  OnePoleFilter low1(Mode::LowPass, lowPass.from), low2(Mode::LowPass, lowPass.from);
  OnePoleFilter high1(Mode::HighPass, highPass), high2(Mode::HighPass, highPass);
  const Sweep drop{pitchDrop, 1.0, dropSeconds};
  for (std::size_t i = 0; i < note.Length(); ++i) {
    const double t = double(i) / SampleRate;
    double f = hz * drop.At(t);
    if (vibratoHz > 0.0) {
      const double depth = vibratoCents * std::min(1.0, t / VibratoOnsetSeconds);
      f *= std::pow(2.0, depth / 1200.0 * std::sin(2.0 * std::numbers::pi * vibratoHz * t));
    }
    float s = main.Next(f);
    if (secondRatio > 0.0) s += secondLevel * second.Next(f * secondRatio);
    if (noise > 0.0f) s += noise * hiss.Next(0.0);
    const double cutoff = lowPass.At(t);
    low1.SetCutoff(cutoff);
    low2.SetCutoff(cutoff);
    s = low2.Process(low1.Process(s));
    if (highPass > 0.0) s = high2.Process(high1.Process(s));
    note[i] = s * envelope.At(t, held) * velocity;
  }
  return note;
}
