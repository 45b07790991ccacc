// WavFile: writes samples as a 16-bit PCM mono WAV file.
#pragma once

#include <filesystem>
#include <span>
#include <string>

class WavFile {
 public:
  static constexpr int Channels = 1;
  static constexpr int BitsPerSample = 16;

  // Writes `samples` (-1 to 1) at `sampleRate` to `path`; on failure returns false and says why
  // in `error`.
  static bool Write(const std::filesystem::path& path, std::span<const float> samples, int sampleRate,
                    std::string& error);
};
