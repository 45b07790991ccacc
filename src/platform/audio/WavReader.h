// WavReader: the RIFF WAVE parser behind AudioClip::LoadWav. It walks the chunks (skipping
// ones it does not need), accepts 16-bit PCM in mono or stereo, plain or in the extensible
// header, and says exactly what is wrong with anything else.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Where a file's samples lie: what the chunk walk finds before reading them.
struct WavLayout {
  int channels = 0;
  int frequency = 0;
  uint64_t dataOffset = 0;  // the first sample's byte in the file
  uint64_t dataBytes = 0;
};

struct WavData {
  int channels = 0;
  int frequency = 0;
  std::vector<int16_t> samples;  // interleaved
};

class WavReader {
 public:
  // False with `error` set to what was wrong (without the source's name) on failure.
  static bool Read(std::span<const uint8_t> bytes, WavData& wav, std::string& error);
  // The chunk walk alone, over the first bytes of a file of `fileSize` bytes: finds the format
  // and the whole 'data' chunk without reading it. False with `error` set when the file is
  // broken, or when the 'data' chunk's header lies beyond `head`.
  static bool Locate(std::span<const uint8_t> head, uint64_t fileSize, WavLayout& layout, std::string& error);
};
