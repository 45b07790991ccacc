// WavReader: the RIFF WAVE parser behind AudioClip::LoadWav. It walks the chunks (skipping
// ones it does not need), accepts 16-bit PCM in mono or stereo, plain or in the extensible
// header, and says exactly what is wrong with anything else.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct WavData {
  int channels = 0;
  int frequency = 0;
  std::vector<int16_t> samples;  // interleaved
};

class WavReader {
 public:
  // False with `error` set to what was wrong (without the source's name) on failure.
  static bool Read(std::span<const uint8_t> bytes, WavData& wav, std::string& error);
};
