// Textures: the noisy raw material the recipes share (grains for crunches, crackles, sizzle and
// pouring salt) and the shaping of a whole track by an envelope.
#pragma once

#include <cstdint>

#include "Envelope.h"
#include "Track.h"

namespace Textures {

// About `perSecond` tiny noise clicks at random moments and strengths over `seconds`, kept
// between `highPass` and `lowPass` Hz.
Track Grains(double seconds, double perSecond, double highPass, double lowPass, std::uint32_t seed);

// Multiplies `track` by `envelope` for a note held `held` seconds.
void Shape(Track& track, const Envelope& envelope, double held);

// Multiplies `track` by a gentle tremolo of `hz` and `depth`; a loop keeps its seam when it
// holds a whole number of tremolo cycles.
void Tremolo(Track& track, double hz, float depth);

}  // namespace Textures
