// EffectRecipes: one-shots are mixed note by note on a track; loops are either sequenced (the
// alarm, the ticking) or rendered a little long and crossfaded into themselves (salt, blender).
#include "EffectRecipes.h"

#include "Sequencer.h"
#include "Textures.h"
#include "Voice.h"

namespace EffectRecipes {

namespace {

std::size_t At(double seconds) { return Track::SamplesOf(seconds); }

double Hz(const char* note) { return Sequencer::Hz(Sequencer::MidiOf(note)); }

// A struck bell: a sine with a fainter partial an octave and a fifth up, ringing out freely.
constexpr double BellSeconds = 0.5;
const Voice Bell{.secondRatio = 3.0, .secondLevel = 0.25f, .envelope = {0.002, BellSeconds, 0.0f, 0.05}};

// A soft brass: two slightly detuned saws whose filter opens as the note swells.
const Voice Brass{.waveform = Waveform::Saw,
                  .secondRatio = 1.004,
                  .secondLevel = 0.8f,
                  .envelope = {0.03, 0.15, 0.75f, 0.2},
                  .vibratoHz = 5.5,
                  .vibratoCents = 12.0,
                  .lowPass = {700.0, 3200.0, 0.1}};

Track Noise(double seconds, Sweep lowPass, double highPass, std::uint32_t seed) {
  const Voice voice{.waveform = Waveform::Noise,
                    .envelope = {0.002, seconds, 0.0f, 0.01},
                    .lowPass = {lowPass.from, lowPass.to, seconds},
                    .highPass = highPass};
  return voice.Render(1.0, seconds, 1.0f, seed);
}

Track Thud(double hz, double drop, double seconds) {
  const Voice voice{.envelope = {0.002, seconds, 0.0f, 0.01}, .pitchDrop = drop, .dropSeconds = seconds * 0.5};
  return voice.Render(hz, seconds);
}

}  // namespace

Track ButtonClick() {
  const Voice tick{.envelope = {0.001, 0.035, 0.0f, 0.005}, .pitchDrop = 1.5, .dropSeconds = 0.01};
  Track t = tick.Render(1250.0, 0.036);
  const Voice body{.waveform = Waveform::Triangle, .envelope = {0.001, 0.03, 0.0f, 0.005}, .lowPass = {3000.0, 3000.0}};
  t.Mix(body.Render(620.0, 0.031), 0, 0.5f);
  t.Mix(Noise(0.006, {9000.0, 9000.0}, 3000.0, 1), 0, 0.2f);
  return t;
}

Track Eating() {
  Track t = Thud(140.0, 2.0, 0.1);
  t.Scale(0.6f);
  const double bites[] = {0.0, 0.085, 0.17};
  for (std::size_t i = 0; i < std::size(bites); ++i) {
    Track crunch = Textures::Grains(0.08, 1300.0, 900.0, 6000.0, std::uint32_t(7 + i));
    Textures::Shape(crunch, {0.003, 0.08, 0.0f, 0.0}, 0.08);
    t.Mix(crunch, At(bites[i]), 1.8f - 0.4f * float(i));
    t.Mix(Noise(0.06, {2500.0, 900.0}, 200.0, std::uint32_t(17 + i)), At(bites[i]), 0.25f);
  }
  return t;
}

Track LevelFail() {
  // A gentle "wah wah wah waah": each note's filter closes as it falls, the last one wobbles.
  Voice wah = Brass;
  wah.lowPass = {2400.0, 500.0, 0.3};
  wah.vibratoCents = 0.0;
  Track t;
  const char* notes[] = {"G4", "F#4", "F4"};
  for (int i = 0; i < 3; ++i) t.Mix(wah.Render(Hz(notes[i]), 0.26), At(0.32 * i), 0.8f);
  Voice last = wah;
  last.lowPass = {2400.0, 400.0, 1.0};
  last.vibratoHz = 5.0;
  last.vibratoCents = 45.0;
  last.envelope.release = 0.35;
  t.Mix(last.Render(Hz("E4"), 0.8), At(0.96), 0.8f);
  return t;
}

Track Celebration() {
  Track t;
  const char* rise[] = {"G4", "C5", "E5"};
  for (int i = 0; i < 3; ++i) t.Mix(Brass.Render(Hz(rise[i]), 0.1), At(0.12 * i), 0.7f);
  Voice held = Brass;
  held.envelope.release = 0.5;
  for (const char* note : {"C4", "E4", "G4", "C5", "G5"}) t.Mix(held.Render(Hz(note), 0.85), At(0.36), 0.45f);
  const char* sparkle[] = {"C7", "G6", "E7", "C7", "G7", "E7", "C8"};
  for (int i = 0; i < 7; ++i) t.Mix(Bell.Render(Hz(sparkle[i]), BellSeconds), At(0.4 + 0.09 * i), 0.12f);
  t.Mix(Noise(1.2, {12000.0, 6000.0}, 5000.0, 3), At(0.36), 0.1f);
  return t;
}

Track Coins() {
  const Voice ring{.waveform = Waveform::Square,
                   .secondRatio = 2.0,
                   .secondLevel = 0.2f,
                   .envelope = {0.001, 0.05, 0.5f, 0.3},
                   .lowPass = {5000.0, 2500.0, 0.35}};
  Track t = ring.Render(Hz("B5"), 0.06);
  t.Scale(0.5f);
  t.Mix(ring.Render(Hz("E6"), 0.12), At(0.07), 0.6f);
  t.Mix(Noise(0.1, {14000.0, 10000.0}, 8000.0, 5), At(0.07), 0.15f);
  return t;
}

Track Trash() {
  Track t = Thud(90.0, 2.0, 0.14);
  const Voice tonk{.secondRatio = 2.4, .secondLevel = 0.4f, .envelope = {0.001, 0.2, 0.0f, 0.02}};
  t.Mix(tonk.Render(310.0, 0.2), At(0.01), 0.35f);
  Track crumple = Textures::Grains(0.16, 700.0, 600.0, 3000.0, 9);
  Textures::Shape(crumple, {0.01, 0.16, 0.0f, 0.0}, 0.16);
  t.Mix(crumple, 0, 1.2f);
  return t;
}

Track WrongOption() {
  const Voice buzz{
      .waveform = Waveform::Square, .envelope = {0.005, 0.05, 0.6f, 0.05}, .lowPass = {1100.0, 700.0, 0.15}};
  Track t = buzz.Render(Hz("D4"), 0.1);
  t.Mix(buzz.Render(Hz("A3"), 0.17), At(0.15), 1.0f);
  return t;
}

Track Timeout() {
  Track t = Bell.Render(Hz("A5"), BellSeconds);
  t.Scale(0.4f);
  const Voice horn{.waveform = Waveform::Square,
                   .secondRatio = 0.5,
                   .secondLevel = 0.5f,
                   .envelope = {0.01, 0.1, 0.7f, 0.2},
                   .lowPass = {1600.0, 900.0, 0.8}};
  t.Mix(horn.Render(Hz("A4"), 0.2), 0, 0.6f);
  t.Mix(horn.Render(Hz("E4"), 0.5), At(0.3), 0.6f);
  return t;
}

Track TargetDone() {
  Track t;
  const char* chime[] = {"C6", "E6", "G6", "C7"};
  for (int i = 0; i < 4; ++i) t.Mix(Bell.Render(Hz(chime[i]), BellSeconds), At(0.07 * i), i == 3 ? 0.8f : 0.6f);
  return t;
}

Track Score() {
  const Voice pop{.envelope = {0.002, 0.08, 0.0f, 0.01}, .pitchDrop = 0.66, .dropSeconds = 0.04};
  Track t = pop.Render(Hz("E6"), 0.08);
  t.Scale(0.6f);
  t.Mix(Bell.Render(Hz("B6"), BellSeconds), At(0.04), 0.3f);
  return t;
}

Track Warning() {
  const Voice beep{.waveform = Waveform::Square, .envelope = {0.003, 0.03, 0.6f, 0.02}, .lowPass = {2500.0, 2500.0}};
  Track t = beep.Render(Hz("C6"), 0.07);
  t.Mix(beep.Render(Hz("C6"), 0.07), At(0.13), 1.0f);
  return t;
}

Track RunningOutOfTime() {
  // One bar at 120 beats a minute: a tick-tock on the eighths, a pulsing low semitone and a
  // two-tone beep on the first three beats; the silent fourth makes each bar a phrase.
  Sequencer bar(5512, 16);
  const int tick = bar.AddVoice({.waveform = Waveform::Triangle, .envelope = {0.001, 0.025, 0.0f, 0.005}}, 0.35f);
  const int pulse = bar.AddVoice(
      {.waveform = Waveform::Saw, .envelope = {0.005, 0.1, 0.3f, 0.05}, .lowPass = {900.0, 400.0, 0.15}}, 0.5f);
  const int beep = bar.AddVoice(
      {.waveform = Waveform::Square, .envelope = {0.003, 0.05, 0.6f, 0.04}, .lowPass = {3000.0, 3000.0}}, 0.3f);
  bar.PlayHits(tick, 0, "x.o.x.o.x.o.x.o.", Sequencer::MidiOf("C7"));
  bar.PlayHits(tick, 2, "x...x...x...x...", Sequencer::MidiOf("G6"), 0.7f);
  bar.PlayLine(pulse, 0, "E3 E3 F3 E3 E3 E3 F3 E3", 2);
  bar.PlayLine(beep, 0, "A5 Bb5 . . A5 Bb5 . . A5 Bb5 . . . . . .", 1);
  return bar.RenderLoop();
}

Track ScoreCount() {
  // Twenty ticks a second, a little higher on every other one, like a counter rolling over.
  Sequencer ticks(2205, 8);
  const int tick = ticks.AddVoice({.waveform = Waveform::Triangle,
                                   .secondRatio = 2.0,
                                   .secondLevel = 0.3f,
                                   .envelope = {0.001, 0.018, 0.0f, 0.004}},
                                  1.0f);
  ticks.PlayHits(tick, 0, "x.x.x.x.", Sequencer::MidiOf("B6"));
  ticks.PlayHits(tick, 1, "x.x.x.x", Sequencer::MidiOf("G6"), 0.8f);
  return ticks.RenderLoop();
}

Track SaltPour() {
  const double loop = 2.0;
  const double overrun = 0.25;
  Track salt = Textures::Grains(loop + overrun, 2600.0, 5000.0, 13000.0, 21);
  const Voice hiss{.waveform = Waveform::Noise,
                   .envelope = {0.0, 0.0, 1.0f, 0.0},
                   .lowPass = {11000.0, 11000.0},
                   .highPass = 6000.0};
  salt.Mix(hiss.Render(1.0, loop + overrun, 1.0f, 22), 0, 0.15f);
  salt.CrossfadeLoop(Track::SamplesOf(loop));
  // Four flutters in the loop, as a shaking hand pours in bursts.
  Textures::Tremolo(salt, 4.0 / loop, 0.35f);
  return salt;
}

Track Blender() {
  // The motor turns a whole number of times in the loop, so the crossfade joins in phase.
  const double loop = 2.0;
  const double overrun = 0.25;
  const Voice motor{.waveform = Waveform::Saw,
                    .secondRatio = 1.01,
                    .secondLevel = 0.7f,
                    .envelope = {0.0, 0.0, 1.0f, 0.0},
                    .lowPass = {2200.0, 2200.0}};
  Track blender = motor.Render(120.0, loop + overrun);
  const Voice whine{
      .waveform = Waveform::Noise, .envelope = {0.0, 0.0, 1.0f, 0.0}, .lowPass = {5000.0, 5000.0}, .highPass = 1500.0};
  blender.Mix(whine.Render(1.0, loop + overrun, 1.0f, 31), 0, 0.35f);
  blender.CrossfadeLoop(Track::SamplesOf(loop));
  Textures::Tremolo(blender, 12.0 / loop, 0.25f);
  return blender;
}

}  // namespace EffectRecipes
