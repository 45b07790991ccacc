// Envelope: linear attack, exponential-looking decay, and a release that reaches exact
// silence, so a note never ends on a step.
#include "Envelope.h"

#include <algorithm>
#include <cmath>

float Envelope::HeldLevel(double t) const {
  if (t < attack) return float(t / attack);
  if (decay <= 0.0) return sustain;
  // The squared fall sounds like a natural decay yet lands exactly on the sustain level.
  const double d = std::min(1.0, (t - attack) / decay);
  return float(sustain + (1.0 - sustain) * (1.0 - d) * (1.0 - d));
}

float Envelope::At(double t, double held) const {
  if (t < 0.0) return 0.0f;
  if (t < held) return HeldLevel(t);
  if (release <= 0.0) return 0.0f;
  const double r = (t - held) / release;
  if (r >= 1.0) return 0.0f;
  return HeldLevel(held) * float((1.0 - r) * (1.0 - r));
}
