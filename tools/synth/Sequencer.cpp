// Sequencer: note placement, note-name parsing and wrapped rendering of the loop.
#include "Sequencer.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace {

// Splits at runs of spaces, so leading, doubled and trailing ones give no empty token. The results
// are views into `text` and must not outlive it.
std::vector<std::string_view> Tokens(std::string_view text) {
  std::vector<std::string_view> tokens;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t start = text.find_first_not_of(' ', at);
    if (start == std::string_view::npos) break;
    const std::size_t end = std::min(text.find(' ', start), text.size());
    tokens.push_back(text.substr(start, end - start));
    at = end;
  }
  return tokens;
}

}  // namespace

// `steps` must be above zero, because Play takes a remainder by it.
Sequencer::Sequencer(std::size_t stepSamples, int steps) : stepSamples(stepSamples), steps(steps) {}

int Sequencer::AddVoice(const Voice& voice, float gain) {
  channels.push_back({voice, gain});
  return int(channels.size()) - 1;
}

// Checking the voice here lets RenderNote index the channels unchecked. A step past the end wraps,
// 258 of 256 landing on 2, but a negative one would stay negative, so callers must pass zero or
// more.
void Sequencer::Play(int voice, int step, double lengthSteps, int midi, float velocity) {
  if (voice < 0 || voice >= int(channels.size())) throw std::invalid_argument("no voice " + std::to_string(voice));
  notes.push_back({voice, step % steps, lengthSteps, midi, velocity});
}

void Sequencer::PlayLine(int voice, int step, std::string_view line, int stepsPerToken, float velocity) {
  const std::vector<std::string_view> tokens = Tokens(line);
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i] == "-" || tokens[i] == ".") continue;
    // Each following "-" adds a token: "E5 - G5" at two steps a token holds E5 for four steps and
    // starts G5 at step 4. A hold ends with the line, so a leading "-" is silent.
    std::size_t held = 1;
    while (i + held < tokens.size() && tokens[i + held] == "-") ++held;
    Play(voice, step + int(i) * stepsPerToken, double(held * stepsPerToken), MidiOf(tokens[i]), velocity);
  }
}

void Sequencer::PlayHits(int voice, int step, std::string_view pattern, int midi, float velocity) {
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    // Every character takes a step, even a space, unlike in PlayLine.
    if (pattern[i] == 'x') Play(voice, step + int(i), 1.0, midi, velocity);
    else if (pattern[i] == 'o') Play(voice, step + int(i), 1.0, midi, velocity * 0.5f);
  }
}

void Sequencer::PlayChord(int voice, int step, double lengthSteps, std::string_view chord, float velocity) {
  for (std::string_view name : Tokens(chord)) Play(voice, step, lengthSteps, MidiOf(name), velocity);
}

Track Sequencer::RenderLoop() const {
  Track loop(LoopLength());
  for (std::size_t i = 0; i < notes.size(); ++i) RenderNote(loop, notes[i], i);
  return loop;
}

// Passes the note's place in the whole list, not within the voice, so it gets the same seed as in
// RenderLoop.
Track Sequencer::RenderVoiceLoop(int voice) const {
  Track loop(LoopLength());
  for (std::size_t i = 0; i < notes.size(); ++i)
    if (notes[i].voice == voice) RenderNote(loop, notes[i], i);
  return loop;
}

void Sequencer::RenderNote(Track& loop, const Note& note, std::size_t index) const {
  const Channel& channel = channels[std::size_t(note.voice)];
  // Two steps of 5700 samples give 11400 / 44100 = 0.259 seconds.
  const double held = note.lengthSteps * double(stepSamples) / SampleRate;
  // Each note keeps its own noise seed, so the drums vary from hit to hit yet every render,
  // and so every turn of the loop, is the same.
  const Track sound = channel.voice.Render(Hz(note.midi), held, note.velocity, std::uint32_t(index + 1));
  loop.MixWrapped(sound, std::size_t(note.step) * stepSamples, channel.gain);
}

int Sequencer::MidiOf(std::string_view name) {
  // Indexed by letter from A, though octaves start at C, hence 9 and 11 before 0.
  static constexpr int Semitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  const auto bad = [&] { return std::invalid_argument("bad note name \"" + std::string(name) + "\""); };
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') throw bad();
  int semitone = Semitones[name[0] - 'A'];
  std::size_t at = 1;
  if (name[at] == '#' || name[at] == 'b') {
    semitone += name[at] == '#' ? 1 : -1;
    ++at;
  }
  // The length test comes first, so "C#" is rejected before a character past its end is read.
  if (at + 1 != name.size() || name[at] < '0' || name[at] > '9') throw bad();
  // F#4 gives 12 * 5 + 6 = 66, Bb3 gives 12 * 4 + 10 = 58.
  return 12 * (name[at] - '0' + 1) + semitone;
}

// Note 69 is A4 at 440 Hz, and 12 numbers double the frequency: 33 gives 55 Hz.
double Sequencer::Hz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }
