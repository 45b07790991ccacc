// FoodRecipes: each food is a mix of a few layers: a pitched thud or blip for the body, a
// noise puff for air, and grains for crunch, crackle or fizz.
#include "FoodRecipes.h"

#include <stdexcept>
#include <string>

#include "Textures.h"
#include "Voice.h"

namespace FoodRecipes {

namespace {

std::size_t At(double seconds) { return Track::SamplesOf(seconds); }

// A soft landing: a low sine that falls onto its pitch and dies away.
Track Thud(double hz, double drop, double seconds) {
  const Voice voice{.envelope = {0.002, seconds, 0.0f, 0.01}, .pitchDrop = drop, .dropSeconds = seconds * 0.5};
  // Holding for attack plus decay lets the envelope reach zero just at note-off: 0.002 + 0.16 =
  // 0.162 for a decay of 0.16 seconds. A shorter hold would leave a remainder for the release to
  // fade.
  return voice.Render(hz, seconds + 0.002);
}

// A short pitched note of any wave, falling (drop > 1) or rising (drop < 1) onto `hz`.
Track Blip(Waveform waveform, double hz, double drop, double seconds, double lowPass = 8000.0) {
  // The glide takes 60% of the decay, so the tail rings at a steady `hz`. The cutoff has equal
  // ends and does not sweep.
  const Voice voice{.waveform = waveform,
                    .envelope = {0.002, seconds, 0.0f, 0.01},
                    .pitchDrop = drop,
                    .dropSeconds = seconds * 0.6,
                    .lowPass = {lowPass, lowPass, 0.0}};
  return voice.Render(hz, seconds + 0.002);
}

// A breath of noise whose low-pass cutoff glides over its life (falling: a puff, rising: a squish).
Track Puff(double seconds, Sweep lowPass, double highPass, std::uint32_t seed) {
  const Voice voice{.waveform = Waveform::Noise,
                    .envelope = {0.003, seconds, 0.0f, 0.01},
                    .lowPass = {lowPass.from, lowPass.to, seconds},
                    .highPass = highPass};
  // Held 0.003 seconds short of attack plus decay, so a little level is left: for 0.018 seconds it
  // is (0.003 / 0.018) squared, about 0.028, which the release takes to zero.
  return voice.Render(1.0, seconds, 1.0f, seed);
}

// Grains that thin out over `seconds`.
Track Crackle(double seconds, double perSecond, double highPass, double lowPass, std::uint32_t seed) {
  Track grains = Textures::Grains(seconds, perSecond, highPass, lowPass, seed);
  // There is no release here, so the decay itself must be nearly done by the end: over 0.2 seconds
  // it falls to (0.004 / 0.2) squared, or 0.0004.
  Textures::Shape(grains, {0.004, seconds, 0.0f, 0.0}, seconds);
  return grains;
}

Track BottomBun() {
  // As in the other recipes, the first layer becomes the track that the rest are mixed into. Only
  // the balance between gains matters, since ClipBook::Render normalises the sum.
  Track t = Thud(95.0, 2.2, 0.16);
  t.Mix(Puff(0.07, {1200.0, 300.0}, 0.0, 11), 0, 0.35f);
  t.Mix(Blip(Waveform::Triangle, 220.0, 1.3, 0.04, 1500.0), 0, 0.2f);
  return t;
}

Track TopBun() {
  Track t = Thud(150.0, 1.8, 0.15);
  t.Mix(Puff(0.11, {2600.0, 500.0}, 200.0, 12), 0, 0.5f);
  t.Mix(Blip(Waveform::Sine, 320.0, 1.8, 0.04), At(0.005), 0.25f);
  return t;
}

Track Patty() {
  Track t = Thud(80.0, 2.5, 0.12);
  t.Mix(Puff(0.05, {900.0, 400.0}, 0.0, 13), 0, 0.5f);
  // The sizzle waits 0.03 seconds for the landing and lasts 0.32, ending near 0.35. The tests want
  // each food under 0.4 seconds, so there is little room to lengthen it.
  t.Mix(Crackle(0.32, 320.0, 2500.0, 7000.0, 14), At(0.03), 1.4f);
  t.Mix(Puff(0.3, {9000.0, 7000.0}, 4000.0, 15), At(0.03), 0.15f);
  return t;
}

Track Cheese() {
  Track t = Blip(Waveform::Triangle, 260.0, 1.5, 0.13, 1200.0);
  t.Mix(Puff(0.1, {600.0, 2200.0}, 150.0, 21), At(0.01), 0.45f);
  t.Mix(Thud(120.0, 1.5, 0.08), 0, 0.4f);
  return t;
}

Track Lettuce() {
  Track t = Crackle(0.2, 900.0, 3000.0, 7000.0, 31);
  // Scaling before the first Mix changes the crackle alone; further down it would raise the puff
  // and thud too.
  t.Scale(1.3f);
  t.Mix(Puff(0.15, {6000.0, 3000.0}, 2000.0, 32), 0, 0.35f);
  t.Mix(Thud(140.0, 1.6, 0.06), 0, 0.25f);
  return t;
}

Track Tomato() {
  // A drop below one makes the pitch climb onto 420 Hz. By 0.13 seconds, when the second blip
  // enters, this one has decayed to about 0.007.
  Track t = Blip(Waveform::Sine, 420.0, 0.43, 0.14);
  t.Mix(Puff(0.08, {1500.0, 700.0}, 100.0, 41), 0, 0.4f);
  t.Mix(Blip(Waveform::Sine, 950.0, 0.8, 0.05), At(0.13), 0.35f);
  return t;
}

Track Onion() {
  Track t = Blip(Waveform::Square, 400.0, 1.3, 0.08, 1400.0);
  t.Scale(0.5f);
  t.Mix(Crackle(0.07, 1400.0, 1500.0, 6000.0, 51), 0, 1.2f);
  t.Mix(Blip(Waveform::Sine, 520.0, 1.0, 0.12), At(0.02), 0.25f);
  return t;
}

Track Pickles() {
  Track t = Blip(Waveform::Sine, 820.0, 1.25, 0.06);
  t.Mix(Blip(Waveform::Sine, 1030.0, 1.25, 0.08), At(0.07), 0.9f);
  t.Mix(Puff(0.03, {2000.0, 900.0}, 300.0, 61), 0, 0.3f);
  return t;
}

Track Bacon() {
  // The clipping below has to follow the last Mix. Lower spikes let the later normalising lift
  // everything else further, and the tests ask for an RMS above -30 dB.
  Track t = Puff(0.035, {4000.0, 1200.0}, 500.0, 71);
  t.Mix(Crackle(0.3, 520.0, 4000.0, 8000.0, 72), At(0.01), 1.6f);
  t.Mix(Puff(0.25, {11000.0, 9000.0}, 5000.0, 73), At(0.01), 0.12f);
  // Crackles are sparse spikes; rounding them off lets the sizzle sit as loud as the rest.
  t.SoftClip(2.5f);
  return t;
}

Track Egg() {
  Track t = Blip(Waveform::Sine, 900.0, 0.4, 0.12);
  t.Mix(Thud(120.0, 1.6, 0.08), 0, 0.4f);
  return t;
}

Track Mushrooms() {
  Track t = Blip(Waveform::Triangle, 300.0, 1.4, 0.07, 1500.0);
  // The first blip is over by 0.082 seconds, release included, so starting at 0.09 keeps the two
  // notes apart.
  t.Mix(Blip(Waveform::Triangle, 370.0, 1.4, 0.08, 1500.0), At(0.09), 0.8f);
  t.Mix(Thud(110.0, 1.5, 0.06), 0, 0.3f);
  return t;
}

Track Chicken() {
  Track t = Thud(110.0, 2.0, 0.12);
  t.Mix(Crackle(0.2, 650.0, 1200.0, 5000.0, 121), 0, 1.5f);
  t.Mix(Puff(0.06, {1500.0, 600.0}, 0.0, 122), 0, 0.35f);
  return t;
}

Track Fries() {
  Track t = Thud(160.0, 1.5, 0.06);
  t.Scale(0.5f);
  const double hits[] = {0.0, 0.028, 0.061, 0.087, 0.122, 0.158, 0.2};
  // Gains run from 0.9 down to 0.3 and seeds from 131 to 137. A tenth hit would get a gain of
  // zero, and an eleventh would reuse Cola's seed 141.
  for (std::size_t i = 0; i < std::size(hits); ++i)
    t.Mix(Puff(0.018, {7000.0, 4000.0}, 2500.0, std::uint32_t(131 + i)), At(hits[i]), 0.9f - 0.1f * float(i));
  return t;
}

Track Cola() {
  Track t = Blip(Waveform::Triangle, 200.0, 1.5, 0.07, 1200.0);
  t.Mix(Crackle(0.32, 1500.0, 6000.0, 14000.0, 141), At(0.02), 1.2f);
  t.Mix(Blip(Waveform::Sine, 1400.0, 0.5, 0.04), At(0.08), 0.25f);
  t.Mix(Blip(Waveform::Sine, 1700.0, 0.5, 0.035), At(0.17), 0.2f);
  return t;
}

Track OnionRingBasket() {
  Track t = Puff(0.05, {2500.0, 800.0}, 300.0, 151);
  t.Mix(Thud(140.0, 1.8, 0.09), 0, 0.8f);
  t.Mix(Crackle(0.15, 800.0, 3000.0, 9000.0, 152), At(0.03), 1.1f);
  return t;
}

Track Milkshake() {
  const Voice slurp{.waveform = Waveform::Noise,
                    .envelope = {0.04, 0.25, 0.0f, 0.02},
                    .lowPass = {400.0, 2500.0, 0.28},
                    .highPass = 150.0};
  // The hold of 0.29 is the envelope's 0.04 attack plus 0.25 decay, so the two must change
  // together.
  Track t = slurp.Render(1.0, 0.29, 1.0f, 161);
  t.Mix(Blip(Waveform::Sine, 260.0, 2.0, 0.22, 1500.0), At(0.02), 0.5f);
  return t;
}

Track Ketchup() {
  // The vibrato makes the sputter: 28 Hz over a 0.17 second note is nearly five swings, each 400
  // cents deep, or four semitones.
  const Voice squirt{.waveform = Waveform::Square,
                     .envelope = {0.005, 0.16, 0.0f, 0.01},
                     .vibratoHz = 28.0,
                     .vibratoCents = 400.0,
                     .lowPass = {900.0, 500.0, 0.16}};
  Track t = squirt.Render(115.0, 0.17);
  t.Scale(0.6f);
  t.Mix(Puff(0.12, {1500.0, 500.0}, 80.0, 171), 0, 0.6f);
  return t;
}

Track Salad() {
  Track t = Blip(Waveform::Triangle, 520.0, 1.2, 0.05, 3000.0);
  t.Scale(0.5f);
  t.Mix(Puff(0.08, {8000.0, 4000.0}, 2500.0, 181), 0, 0.7f);
  // The first puff ends by 0.09 seconds, so this one is heard as a second bite, with the crackle
  // bridging the gap.
  t.Mix(Puff(0.09, {8000.0, 4000.0}, 2500.0, 182), At(0.11), 0.6f);
  t.Mix(Crackle(0.18, 500.0, 3500.0, 7000.0, 183), At(0.02), 0.8f);
  return t;
}

}  // namespace

Track Ingredient(int number) {
  static Track (*const recipes[])() = {BottomBun, TopBun,  Patty, Cheese, Lettuce,   Tomato,
                                       Onion,     Pickles, Bacon, Egg,    Mushrooms, Chicken};
  // Checked before indexing, as numbers count from 1: 5 picks recipes[4], Lettuce, while 0 and 13
  // throw.
  if (number < 1 || number > int(std::size(recipes)))
    throw std::out_of_range("no ingredient " + std::to_string(number));
  return recipes[number - 1]();
}

Track Adon(int number) {
  static Track (*const recipes[])() = {Fries, Cola, OnionRingBasket, Milkshake, Ketchup, Salad};
  // Add-ons continue the ingredients' numbering, so 13 maps to index 0 and 18 to index 5. A longer
  // table raises this limit by itself, but ClipBook's loop must grow with it.
  if (number < 13 || number > 12 + int(std::size(recipes)))
    throw std::out_of_range("no add-on " + std::to_string(number));
  return recipes[number - 13]();
}

}  // namespace FoodRecipes
