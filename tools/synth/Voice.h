// Voice: a synthesiser patch (oscillators, noise, envelope, pitch drop, vibrato, filters) and
// the rendering of one note of it. Recipes and the sequencer build every sound from voices.
#pragma once

#include <cstdint>

#include "Envelope.h"
#include "Oscillator.h"
#include "Sweep.h"
#include "Track.h"

struct Voice {
  Waveform waveform = Waveform::Sine;
  double secondRatio = 0.0;  // frequency ratio of a second oscillator (detune, octave, partial); 0 for none
  float secondLevel = 0.5f;
  float noise = 0.0f;  // share of white noise mixed into the tone
  Envelope envelope;
  double pitchDrop = 1.0;  // the note starts at this multiple of its pitch and glides down (or up) to it
  double dropSeconds = 0.05;
  double vibratoHz = 0.0;
  double vibratoCents = 0.0;
  Sweep lowPass{16000.0, 16000.0, 0.0};  // cutoff of the low pass over the note's life
  double highPass = 0.0;                 // cutoff of the high pass; 0 for none

  // One note at `hz`, held `held` seconds, then released; `seed` picks the noise.
  Track Render(double hz, double held, float velocity = 1.0f, std::uint32_t seed = 1) const;
};
