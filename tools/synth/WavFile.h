// WavFile: writes a track as a 16-bit PCM mono WAV file at the synthesiser's rate.
#pragma once

#include <filesystem>
#include <string>

#include "Track.h"

class WavFile {
 public:
  static constexpr int Channels = 1;
  static constexpr int BitsPerSample = 16;

  // Writes `track` to `path`; on failure returns false and says why in `error`.
  static bool Write(const std::filesystem::path& path, const Track& track, std::string& error);
};
