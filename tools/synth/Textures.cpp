// Textures: grains are short decaying noise bursts scattered by a seeded generator, then
// band-limited with two one-pole stages on each side.
#include "Textures.h"

#include <cmath>
#include <numbers>
#include <random>

#include "OnePoleFilter.h"

namespace Textures {

namespace {

// Uniform in [0, 1) straight from the engine's bits: the standard distributions may differ
// between library versions, and the clips must be the same wherever they are built.
double Uniform(std::mt19937& random) { return double(random()) / 4294967296.0; }

void BandLimit(Track& track, double highPass, double lowPass) {
  using Mode = OnePoleFilter::Mode;
  OnePoleFilter high1(Mode::HighPass, highPass), high2(Mode::HighPass, highPass);
  OnePoleFilter low1(Mode::LowPass, lowPass), low2(Mode::LowPass, lowPass);
  for (std::size_t i = 0; i < track.Length(); ++i)
    track[i] = low2.Process(low1.Process(high2.Process(high1.Process(track[i]))));
}

}  // namespace

Track Grains(double seconds, double perSecond, double highPass, double lowPass, std::uint32_t seed) {
  Track grains = Track::OfSeconds(seconds);
  std::mt19937 random(seed);
  const int count = int(std::lround(seconds * perSecond));
  for (int g = 0; g < count; ++g) {
    const auto at = std::size_t(Uniform(random) * double(grains.Length()));
    const float strength = float(0.2 + 0.8 * Uniform(random));
    const auto length = Track::SamplesOf(0.001 + 0.003 * Uniform(random));
    for (std::size_t i = 0; i < length && at + i < grains.Length(); ++i) {
      const float decay = std::exp(-5.0f * float(i) / float(length));
      grains[at + i] += strength * decay * float(2.0 * Uniform(random) - 1.0);
    }
  }
  BandLimit(grains, highPass, lowPass);
  return grains;
}

void Shape(Track& track, const Envelope& envelope, double held) {
  for (std::size_t i = 0; i < track.Length(); ++i) track[i] *= envelope.At(double(i) / SampleRate, held);
}

void Tremolo(Track& track, double hz, float depth) {
  for (std::size_t i = 0; i < track.Length(); ++i) {
    const double phase = 2.0 * std::numbers::pi * hz * double(i) / SampleRate;
    track[i] *= 1.0f - depth * 0.5f * float(1.0 - std::cos(phase));
  }
}

}  // namespace Textures
