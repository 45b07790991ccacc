// Envelope: an ADSR amplitude shape for one note, evaluated at any time after note-on.
#pragma once

struct Envelope {
  double attack = 0.005;  // seconds from silence to full level
  double decay = 0.1;     // seconds from full level down to the sustain level
  float sustain = 0.7;    // level held while the note is held
  double release = 0.1;   // seconds from the level at note-off to silence

  // Level in [0, 1] at `t` seconds after note-on of a note held for `held` seconds.
  float At(double t, double held) const;
  // Seconds until a note held for `held` has died away completely.
  double Length(double held) const { return held + release; }

 private:
  float HeldLevel(double t) const;
};
