// MusicRecipes: a song is a list of bars (bass root, chord, melody in eighths) played by a
// band on a sequencer, then mixed with an echo on the lead. Every song ends on its dominant so
// the loop's turn back to the first bar sounds like the phrase resolving, not restarting.
#include "MusicRecipes.h"

#include <string_view>
#include <vector>

#include "Sequencer.h"

namespace MusicRecipes {

namespace {

// A step is a sixteenth note, four to the beat. The hit patterns below are written with 16
// characters to match, so changing this means rewriting them.
constexpr int StepsPerBar = 16;

// One bar of a song. The views point at string literals, so the tables can be constexpr and
// nothing is copied.
struct Bar {
  std::string_view root;    // bass note
  // Separated by exactly one space: Arpeggio would take a second space for an empty name, and
  // MidiOf throws on that.
  std::string_view chord;   // space-separated note names
  // Eight tokens of two steps fill the 16 steps; a ninth would sound over the start of the next
  // bar.
  std::string_view melody;  // eight tokens, one per eighth
};

// The voices every song draws from; each song adds the ones it uses at its own gains.
namespace Patches {

const Voice Lead{.waveform = Waveform::Square,
                 .envelope = {0.01, 0.2, 0.55f, 0.1},
                 .vibratoHz = 5.5,
                 .vibratoCents = 15.0,
                 .lowPass = {2800.0, 2800.0}};
// MenuMusic adds this patch twice, as lead at 0.35 and as arpeggio at 0.1. Being separate voices,
// they can be mixed with echo on the lead alone.
const Voice Pluck{.waveform = Waveform::Triangle,
                  .secondRatio = 4.0,
                  .secondLevel = 0.15f,
                  .envelope = {0.002, 0.35, 0.0f, 0.08},
                  .lowPass = {3500.0, 3500.0}};
const Voice Piano{.secondRatio = 2.0,
                  .secondLevel = 0.3f,
                  .envelope = {0.005, 0.8, 0.35f, 0.4},
                  .vibratoHz = 4.5,
                  .vibratoCents = 6.0};
const Voice Bell{.secondRatio = 3.0, .secondLevel = 0.25f, .envelope = {0.002, 0.4, 0.0f, 0.05}};
const Voice Stab{.waveform = Waveform::Saw,
                 .secondRatio = 1.006,
                 .secondLevel = 0.8f,
                 .envelope = {0.005, 0.12, 0.0f, 0.03},
                 .lowPass = {2600.0, 800.0, 0.12}};
const Voice Pad{.waveform = Waveform::Saw,
                .secondRatio = 1.008,
                .secondLevel = 0.9f,
                .envelope = {0.3, 0.5, 0.7f, 0.6},
                .lowPass = {1200.0, 1200.0}};
const Voice Bass{.waveform = Waveform::Saw, .envelope = {0.005, 0.15, 0.45f, 0.05}, .lowPass = {650.0, 650.0}};
const Voice SoftBass{.waveform = Waveform::Triangle, .envelope = {0.01, 0.3, 0.6f, 0.1}, .lowPass = {1200.0, 1200.0}};
const Voice Kick{.noise = 0.03f, .envelope = {0.001, 0.18, 0.0f, 0.02}, .pitchDrop = 3.0, .dropSeconds = 0.04};
const Voice Clap{
    .waveform = Waveform::Noise, .envelope = {0.001, 0.12, 0.0f, 0.02}, .lowPass = {6000.0, 6000.0}, .highPass = 900.0};
const Voice Hat{.waveform = Waveform::Noise, .envelope = {0.001, 0.03, 0.0f, 0.01}, .highPass = 7000.0};
const Voice Block{.waveform = Waveform::Triangle, .envelope = {0.001, 0.04, 0.0f, 0.01}};

}  // namespace Patches

// A misspelt name throws, so a typing error in a bar table stops the render instead of sounding as
// a wrong note.
int Midi(std::string_view name) { return Sequencer::MidiOf(name); }

// Root on the beats, octave and fifth between: the bounce of the game music.
void BouncingBass(Sequencer& song, int voice, int bar, std::string_view root) {
  const int r = Midi(root);
  // Intervals are semitones above the root. For C3 = 48 the first half bar plays 48, 48, 60, 55 at
  // steps 0, 3, 4 and 6, and the second half repeats it eight steps later.
  const struct {
    int step;
    int length;
    int interval;
  } pattern[] = {{0, 2, 0}, {3, 1, 0}, {4, 2, 12}, {6, 2, 7}, {8, 2, 0}, {11, 1, 0}, {12, 2, 12}, {14, 2, 7}};
  // Steps divisible by four fall on a beat and get full velocity; 3, 6, 11 and 14 are played
  // lighter.
  for (const auto& note : pattern)
    song.Play(voice, bar * StepsPerBar + note.step, note.length, r + note.interval, note.step % 4 == 0 ? 1.0f : 0.75f);
}

// Root, fifth, root, octave: an easy walk for the plucked menu music.
void SteppingBass(Sequencer& song, int voice, int bar, std::string_view root) {
  // The lengths 6 + 2 + 6 + 2 fill the bar without a gap. F2 = 41 gives 41, 48, 41, 53.
  const int r = Midi(root);
  song.Play(voice, bar * StepsPerBar, 6, r);
  song.Play(voice, bar * StepsPerBar + 6, 2, r + 7, 0.7f);
  song.Play(voice, bar * StepsPerBar + 8, 6, r);
  song.Play(voice, bar * StepsPerBar + 14, 2, r + 12, 0.7f);
}

// Chord tones rising and falling in eighths, an octave up on the fourth.
void Arpeggio(Sequencer& song, int voice, int bar, std::string_view chord, float velocity) {
  std::vector<int> tones;
  std::size_t at = 0;
  while (at < chord.size()) {
    // After the last name find returns npos, which the minimum turns into the end of the text; at
    // then passes the size and the loop stops.
    const std::size_t end = std::min(chord.find(' ', at), chord.size());
    tones.push_back(Midi(chord.substr(at, end - at)));
    at = end + 1;
  }
  // Positions in the chord, in playing order. The triad F3 A3 C4 has no position 3, so it plays
  // 53, 57, 60, 65, 60, 57, 60, 57, where 65 is its first note an octave up.
  const int order[] = {0, 1, 2, 3, 2, 1, 2, 1};
  for (int i = 0; i < 8; ++i) {
    const int n = order[i];
    // The chord needs at least one note, since the fallback reads the first one.
    const int midi = n < int(tones.size()) ? tones[std::size_t(n)] : tones[0] + 12;
    song.Play(voice, bar * StepsPerBar + 2 * i, 2, midi, velocity);
  }
}

// Renders each voice to its own track, because the echo has to reach the lead before the parts are
// summed and can no longer be told apart. `lead` is a number returned by AddVoice.
Track Mix(const Sequencer& song, int lead, std::size_t echoSamples) {
  Track mix(song.LoopLength());
  for (int voice = 0; voice < song.Voices(); ++voice) {
    Track part = song.RenderVoiceLoop(voice);
    // The first repeat comes back at 0.22 of the lead, the second at 0.3 * 0.22 = 0.066.
    if (voice == lead) part.EchoLoop(echoSamples, 0.3f, 0.22f);
    mix.MixWrapped(part, 0);
  }
  // Done last, on the sum, since parts that fit on their own can pass full scale together.
  mix.SoftClip(1.3f);
  return mix;
}

}  // namespace

Track GameMusic() {
  // In the first bar E5 lasts four steps, G5 and E5 two each, C6 and G5 four each: 16 in all. A
  // bar added here lengthens the loop by itself, but the chorus and phrase tests below count in
  // eights.
  static constexpr Bar bars[] = {
      {"C3", "G3 C4 E4", "E5 - G5 E5 C6 - G5 -"},  {"A2", "A3 C4 E4", "A5 - G5 E5 C5 - E5 -"},
      {"F2", "A3 C4 F4", "F5 - A5 - C6 - A5 G5"},  {"G2", "B3 D4 G4", "G5 - - - D5 - . ."},
      {"C3", "G3 C4 E4", "E5 - G5 E5 C6 - G5 -"},  {"A2", "A3 C4 E4", "A5 - C6 A5 G5 - E5 -"},
      {"F2", "A3 C4 F4", "F5 A5 G5 F5 E5 - D5 -"}, {"G2", "B3 D4 G4", "D5 E5 F5 G5 - - . ."},
      {"F2", "A3 C4 F4", "A5 - A5 G5 F5 - A5 -"},  {"G2", "B3 D4 G4", "B5 - B5 A5 G5 - D5 -"},
      {"E2", "B3 E4 G4", "G5 - E5 G5 B5 - G5 -"},  {"A2", "A3 C4 E4", "C6 - B5 A5 E5 - - ."},
      {"F2", "A3 C4 F4", "F5 - A5 C6 D6 - C6 A5"}, {"G2", "B3 D4 G4", "B5 - G5 B5 D6 - B5 G5"},
      {"C3", "G3 C4 E4", "C6 - G5 E5 G5 - C6 -"},  {"G2", "B3 F4 G4", "B5 - A5 - G5 F5 D5 -"},
  };
  // Four steps are 22800 samples, or 0.517 seconds a beat; 16 bars make 256 steps, about 33.1
  // seconds.
  constexpr std::size_t stepSamples = 5700;
  Sequencer song(stepSamples, int(std::size(bars)) * StepsPerBar);
  // The returned numbers are what the Play calls take, so voices may be added in another order
  // without touching the loop below.
  const int lead = song.AddVoice(Patches::Lead, 0.2f);
  const int bell = song.AddVoice(Patches::Bell, 0.08f);
  const int stab = song.AddVoice(Patches::Stab, 0.09f);
  const int pad = song.AddVoice(Patches::Pad, 0.04f);
  const int bass = song.AddVoice(Patches::Bass, 0.32f);
  const int kick = song.AddVoice(Patches::Kick, 0.55f);
  const int clap = song.AddVoice(Patches::Clap, 0.22f);
  const int hat = song.AddVoice(Patches::Hat, 0.1f);
  for (int b = 0; b < int(std::size(bars)); ++b) {
    const Bar& bar = bars[b];
    const int start = b * StepsPerBar;
    // Bars 0 to 7 are played without bell and pad; from bar 8 on both join in.
    const bool chorus = b >= 8;
    // True for bars 7 and 15, the ends of the two halves.
    const bool lastOfPhrase = b % 8 == 7;
    song.PlayLine(lead, start, bar.melody, 2);
    if (chorus) {
      // The bell doubles the lead note for note but stays dry, because Mix echoes one voice only.
      song.PlayLine(bell, start, bar.melody, 2);
      song.PlayChord(pad, start, StepsPerBar, bar.chord);
    }
    // Halfway between the beats at 0, 4, 8 and 12, one step long, so the chords answer the bass.
    for (int offbeat : {2, 6, 10, 14}) song.PlayChord(stab, start + offbeat, 1, bar.chord);
    BouncingBass(song, bass, b, bar.root);
    // Odd bars get an extra kick at step 10. A1 is 55 Hz.
    song.PlayHits(kick, start, b % 2 == 0 ? "x.......x......." : "x.......x.x.....", Midi("A1"));
    // The closing bar of a phrase adds a fill on steps 13 to 15, the first of them soft. The pitch
    // is only a required argument here: Oscillator ignores the frequency for noise.
    song.PlayHits(clap, start, lastOfPhrase ? "....x.......xoxx" : "....x.......x...", Midi("C4"));
    // Soft on the beats and full between them, together with the stabs.
    song.PlayHits(hat, start, "o.x.o.x.o.x.o.x.", Midi("C4"));
  }
  // Three steps are 17100 samples, 0.39 seconds, so repeats of notes on the eighths land between
  // the eighths.
  return Mix(song, lead, 3 * stepSamples);
}

Track MenuMusic() {
  static constexpr Bar bars[] = {
      {"F2", "F3 A3 C4", "A4 - C5 - F5 - E5 F5"},     {"D2", "D3 F3 A3", "D5 - - A4 D5 - F5 -"},
      {"Bb1", "D3 F3 Bb3", "D5 - C5 Bb4 F4 - Bb4 -"}, {"C2", "E3 G3 C4", "C5 - - - G4 - . ."},
      {"F2", "F3 A3 C4", "A4 - C5 - F5 - G5 A5"},     {"D2", "D3 F3 A3", "F5 - D5 - A4 - D5 -"},
      {"G2", "D3 G3 Bb3", "Bb4 - D5 - G5 - F5 D5"},   {"C2", "E3 G3 C4", "E5 - - - C5 - . ."},
      {"Bb1", "D3 F3 Bb3", "D5 - F5 - Bb5 - A5 G5"},  {"C2", "E3 G3 C4", "E5 - G5 - C6 - Bb5 G5"},
      {"A1", "C3 E3 A3", "A5 - E5 - C5 - E5 -"},      {"D2", "D3 F3 A3", "F5 - - - D5 - A4 -"},
      {"G2", "D3 G3 Bb3", "Bb4 - D5 - G5 - F5 D5"},   {"C2", "E3 G3 C4", "E5 - G5 - C6 - - ."},
      {"F2", "F3 A3 C4", "A5 - G5 F5 C5 - F5 -"},     {"C2", "E3 G3 C4", "E5 - D5 - C5 - . ."},
  };
  // A step is exactly 0.15 seconds, so the 256 steps last 38.4 seconds.
  constexpr std::size_t stepSamples = 6615;
  Sequencer song(stepSamples, int(std::size(bars)) * StepsPerBar);
  const int lead = song.AddVoice(Patches::Pluck, 0.35f);
  const int arp = song.AddVoice(Patches::Pluck, 0.1f);
  const int pad = song.AddVoice(Patches::Pad, 0.035f);
  const int bass = song.AddVoice(Patches::SoftBass, 0.4f);
  const int kick = song.AddVoice(Patches::Kick, 0.4f);
  const int block = song.AddVoice(Patches::Block, 0.12f);
  const int hat = song.AddVoice(Patches::Hat, 0.06f);
  for (int b = 0; b < int(std::size(bars)); ++b) {
    const Bar& bar = bars[b];
    const int start = b * StepsPerBar;
    song.PlayLine(lead, start, bar.melody, 2);
    song.PlayChord(pad, start, StepsPerBar, bar.chord);
    // Full velocity, as the voice's gain of 0.1 already keeps the arpeggio behind the lead.
    Arpeggio(song, arp, b, bar.chord, 1.0f);
    SteppingBass(song, bass, b, bar.root);
    song.PlayHits(kick, start, "x.......x.......", Midi("A1"));
    // Full hits on steps 4 and 12, the beats the kick leaves free, with soft ones at 7 and 14.
    song.PlayHits(block, start, "....x..o....x.o.", Midi("E6"));
    song.PlayHits(hat, start, "xoxoxoxoxoxoxoxo", Midi("C4"));
  }
  return Mix(song, lead, 3 * stepSamples);
}

Track EndMusic() {
  static constexpr Bar bars[] = {
      {"G2", "G3 B3 D4", "B4 - - - D5 - G5 -"},  {"E2", "E3 G3 B3", "E5 - - - G5 - E5 -"},
      {"C2", "C3 E3 G3", "C5 - E5 - G5 - - -"},  {"D2", "D3 F#3 A3", "F#5 - E5 - D5 - - -"},
      {"G2", "G3 B3 D4", "D5 - G5 - B5 - - -"},  {"B1", "B2 D3 F#3", "A5 - - - F#5 - D5 -"},
      {"C2", "C3 E3 G3", "E5 - - - G5 - E5 C5"}, {"D2", "D3 F#3 A3", "D5 - - - - - . ."},
      {"E2", "E3 G3 B3", "G5 - - - B5 - G5 -"},  {"C2", "C3 E3 G3", "E5 - - - C5 - E5 -"},
      {"A1", "A2 C3 E3", "A5 - G5 - E5 - C5 -"}, {"D2", "D3 F#3 A3", "A4 - - - F#4 - A4 -"},
  };
  // A beat is 31500 samples, 0.714 seconds; twelve bars make 192 steps, about 34.3 seconds.
  constexpr std::size_t stepSamples = 7875;
  Sequencer song(stepSamples, int(std::size(bars)) * StepsPerBar);
  const int lead = song.AddVoice(Patches::Piano, 0.3f);
  const int arp = song.AddVoice(Patches::Pluck, 0.08f);
  const int pad = song.AddVoice(Patches::Pad, 0.05f);
  const int bass = song.AddVoice(Patches::SoftBass, 0.4f);
  const int kick = song.AddVoice(Patches::Kick, 0.3f);
  const int hat = song.AddVoice(Patches::Hat, 0.04f);
  for (int b = 0; b < int(std::size(bars)); ++b) {
    const Bar& bar = bars[b];
    const int start = b * StepsPerBar;
    song.PlayLine(lead, start, bar.melody, 2);
    song.PlayChord(pad, start, StepsPerBar, bar.chord);
    Arpeggio(song, arp, b, bar.chord, 1.0f);
    // Two half-bar notes, the root and then the fifth above it: G2 = 43 is followed by 50.
    song.Play(bass, start, 8, Midi(bar.root));
    song.Play(bass, start + 8, 8, Midi(bar.root) + 7, 0.8f);
    song.PlayHits(kick, start, "x...............", Midi("A1"));
    song.PlayHits(hat, start, "..x...x...x...x.", Midi("C4"));
  }
  // Four steps delay the echo by a whole beat, so repeats fall in time with the melody's own grid.
  return Mix(song, lead, 4 * stepSamples);
}

}  // namespace MusicRecipes
