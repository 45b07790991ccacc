// Sequencer: a step sequencer for loops and music. It owns the voices and the notes placed on
// a grid of steps of a whole number of samples, and renders one turn of the loop in which the
// notes still ringing at the end come back in at the start, so every loop joins seamlessly.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "Track.h"
#include "Voice.h"

class Sequencer {
 public:
  // NOTE: a step is a whole number of samples so that bars, and the loop, are too.
  Sequencer(std::size_t stepSamples, int steps);

  // Adds a voice at `gain` and returns its number.
  int AddVoice(const Voice& voice, float gain);
  void Play(int voice, int step, double lengthSteps, int midi, float velocity = 1.0f);
  // Plays space-separated tokens from `step` on, one every `stepsPerToken` steps: a note name
  // ("C5", "F#4", "Bb3") starts a note, "-" holds the note before, "." rests.
  void PlayLine(int voice, int step, std::string_view line, int stepsPerToken, float velocity = 1.0f);
  // Plays one character per step from `step` on, at pitch `midi`: 'x' a hit, 'o' a soft hit,
  // anything else nothing.
  void PlayHits(int voice, int step, std::string_view pattern, int midi, float velocity = 1.0f);
  // Plays the space-separated note names of `chord` together.
  void PlayChord(int voice, int step, double lengthSteps, std::string_view chord, float velocity = 1.0f);

  std::size_t LoopLength() const { return stepSamples * std::size_t(steps); }
  int Voices() const { return int(channels.size()); }
  Track RenderLoop() const;
  Track RenderVoiceLoop(int voice) const;

  // MIDI number of a note name, C4 = 60; throws std::invalid_argument naming a bad name.
  static int MidiOf(std::string_view name);
  static double Hz(int midi);

 private:
  struct Note {
    int voice;
    int step;
    double lengthSteps;
    int midi;
    float velocity;
  };
  struct Channel {
    Voice voice;
    float gain;
  };

  void RenderNote(Track& loop, const Note& note, std::size_t index) const;

  std::size_t stepSamples;
  int steps;
  std::vector<Channel> channels;
  std::vector<Note> notes;
};
