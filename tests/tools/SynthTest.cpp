// Checks the sound clips the build synthesises: every clip the sound service needs exists as a
// 16-bit PCM mono WAV at 44100 Hz, is audible without clipping, one-shots start and end in
// silence, loops join seamlessly, and the music is long enough to loop unnoticed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

enum class Kind { Food, Effect, Loop, Music };

struct Expected {
  std::string name;
  Kind kind;
};

void PrintTo(const Expected& clip, std::ostream* out) { *out << clip.name; }

std::vector<Expected> ExpectedClips() {
  std::vector<Expected> clips = {
      {"button_click", Kind::Effect}, {"eating", Kind::Effect},    {"level_fail", Kind::Effect},
      {"celebration", Kind::Effect},  {"coins", Kind::Effect},     {"trash", Kind::Effect},
      {"wrong_option", Kind::Effect}, {"timeout", Kind::Effect},   {"target_done", Kind::Effect},
      {"score", Kind::Effect},        {"warning", Kind::Effect},   {"running_out_of_time", Kind::Loop},
      {"score_count", Kind::Loop},    {"salt_pour", Kind::Loop},   {"blender", Kind::Loop},
      {"menu_music", Kind::Music},    {"game_music", Kind::Music}, {"end_music", Kind::Music}};
  for (int n = 1; n <= 12; ++n) clips.push_back({"item_" + std::to_string(n), Kind::Food});
  for (int n = 13; n <= 18; ++n) clips.push_back({"adon_" + std::to_string(n), Kind::Food});
  return clips;
}

struct Wav {
  int format = 0;
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;
  std::vector<std::int16_t> samples;

  double Seconds() const { return double(samples.size()) / sampleRate; }
};

std::uint32_t U32(const std::string& b, std::size_t at) {
  return std::uint32_t(std::uint8_t(b[at])) | std::uint32_t(std::uint8_t(b[at + 1])) << 8 |
         std::uint32_t(std::uint8_t(b[at + 2])) << 16 | std::uint32_t(std::uint8_t(b[at + 3])) << 24;
}

std::uint16_t U16(const std::string& b, std::size_t at) {
  return std::uint16_t(std::uint8_t(b[at]) | std::uint8_t(b[at + 1]) << 8);
}

// Reads a RIFF WAV by walking its chunks, so a file with extra chunks is still read right;
// says what is wrong with a file it cannot read.
std::optional<Wav> ReadWav(const std::string& path, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = "missing";
    return std::nullopt;
  }
  const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
    error = "not a RIFF WAVE file";
    return std::nullopt;
  }
  Wav wav;
  bool haveFormat = false, haveData = false;
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::string id = bytes.substr(at, 4);
    const std::size_t size = U32(bytes, at + 4);
    if (at + 8 + size > bytes.size()) {
      error = "chunk \"" + id + "\" runs past the end of the file";
      return std::nullopt;
    }
    if (id == "fmt " && size >= 16) {
      wav.format = U16(bytes, at + 8);
      wav.channels = U16(bytes, at + 10);
      wav.sampleRate = int(U32(bytes, at + 12));
      wav.bitsPerSample = U16(bytes, at + 22);
      haveFormat = true;
    } else if (id == "data") {
      for (std::size_t i = 0; i + 1 < size; i += 2) wav.samples.push_back(std::int16_t(U16(bytes, at + 8 + i)));
      haveData = true;
    }
    at += 8 + size + (size & 1);
  }
  if (!haveFormat || !haveData) {
    error = haveFormat ? "no data chunk" : "no fmt chunk";
    return std::nullopt;
  }
  return wav;
}

std::string PathOf(const std::string& name) { return std::string(GRILLORY_ASSET_DIR) + "/sounds/" + name + ".wav"; }

int Peak(const Wav& wav) {
  int peak = 0;
  for (std::int16_t s : wav.samples) peak = std::max(peak, std::abs(int(s)));
  return peak;
}

double Decibels(double level) { return 20.0 * std::log10(std::max(level, 1e-9) / 32768.0); }

double RmsDb(const Wav& wav) {
  double sum = 0.0;
  for (std::int16_t s : wav.samples) sum += double(s) * s;
  return Decibels(std::sqrt(sum / double(std::max<std::size_t>(1, wav.samples.size()))));
}

// The step from one sample to the next that only one step in a hundred exceeds.
int LargeStep(const Wav& wav) {
  std::vector<int> steps;
  for (std::size_t i = 1; i < wav.samples.size(); ++i) steps.push_back(std::abs(wav.samples[i] - wav.samples[i - 1]));
  const auto at = steps.begin() + std::ptrdiff_t(steps.size() * 99 / 100);
  std::nth_element(steps.begin(), at, steps.end());
  return *at;
}

class SynthClips : public ::testing::TestWithParam<Expected> {};

TEST_P(SynthClips, IsA16BitMonoPcmWavAt44100) {
  std::string error;
  const std::optional<Wav> wav = ReadWav(PathOf(GetParam().name), error);
  ASSERT_TRUE(wav) << PathOf(GetParam().name) << ": " << error;
  EXPECT_EQ(wav->format, 1);
  EXPECT_EQ(wav->channels, 1);
  EXPECT_EQ(wav->sampleRate, 44100);
  EXPECT_EQ(wav->bitsPerSample, 16);
  EXPECT_FALSE(wav->samples.empty());
}

TEST_P(SynthClips, PeaksNearMinusThreeDecibelsWithoutClipping) {
  std::string error;
  const std::optional<Wav> wav = ReadWav(PathOf(GetParam().name), error);
  ASSERT_TRUE(wav) << error;
  const double peakDb = Decibels(Peak(*wav));
  EXPECT_GT(peakDb, -4.0);
  EXPECT_LT(peakDb, -2.0);
  // Audible as a whole, not one loud spike in silence.
  EXPECT_GT(RmsDb(*wav), -30.0);
}

TEST_P(SynthClips, HasTheLengthOfItsKind) {
  std::string error;
  const std::optional<Wav> wav = ReadWav(PathOf(GetParam().name), error);
  ASSERT_TRUE(wav) << error;
  switch (GetParam().kind) {
    case Kind::Food:
      EXPECT_LT(wav->Seconds(), 0.4);
      EXPECT_GT(wav->Seconds(), 0.05);
      break;
    case Kind::Effect: EXPECT_LT(wav->Seconds(), 3.0); break;
    case Kind::Loop:
      EXPECT_GE(wav->Seconds(), 0.2);
      EXPECT_LE(wav->Seconds(), 5.0);
      break;
    case Kind::Music:
      EXPECT_GE(wav->Seconds(), 30.0);
      EXPECT_LE(wav->Seconds(), 60.0);
      break;
  }
}

TEST_P(SynthClips, JoinsWithoutAClick) {
  std::string error;
  const std::optional<Wav> wav = ReadWav(PathOf(GetParam().name), error);
  ASSERT_TRUE(wav) << error;
  const int first = wav->samples.front();
  const int last = wav->samples.back();
  if (GetParam().kind == Kind::Food || GetParam().kind == Kind::Effect) {
    // A one-shot starts and stops in silence (within 1% of full scale).
    EXPECT_LE(std::abs(first), 328);
    EXPECT_LE(std::abs(last), 328);
  } else {
    // Round the loop, the last sample steps to the first no further than the clip's own
    // large steps do.
    EXPECT_LE(std::abs(last - first), LargeStep(*wav)) << "first " << first << ", last " << last;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryClip, SynthClips, ::testing::ValuesIn(ExpectedClips()),
                         [](const ::testing::TestParamInfo<Expected>& info) { return info.param.name; });

TEST(SynthFood, EveryFoodSoundIsItsOwn) {
  std::vector<std::vector<std::int16_t>> seen;
  for (const Expected& clip : ExpectedClips()) {
    if (clip.kind != Kind::Food) continue;
    std::string error;
    const std::optional<Wav> wav = ReadWav(PathOf(clip.name), error);
    ASSERT_TRUE(wav) << clip.name << ": " << error;
    for (const auto& other : seen) EXPECT_NE(wav->samples, other) << clip.name << " repeats an earlier food sound";
    seen.push_back(wav->samples);
  }
  EXPECT_EQ(seen.size(), 18u);
}

TEST(SynthMusic, HasASteadyBodyUnderItsPeaks) {
  // Mastered like background music: a steady body under the peaks, neither a wall of
  // saturated sound nor a few notes in silence.
  for (const char* name : {"menu_music", "game_music", "end_music"}) {
    std::string error;
    const std::optional<Wav> wav = ReadWav(PathOf(name), error);
    ASSERT_TRUE(wav) << name << ": " << error;
    const double crest = Decibels(Peak(*wav)) - RmsDb(*wav);
    EXPECT_GT(crest, 8.0) << name;
    EXPECT_LT(crest, 20.0) << name;
  }
}

}  // namespace
