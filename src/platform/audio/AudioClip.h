// AudioClip: a sound held in memory as 16-bit PCM, interleaved when stereo, with its rate and
// name. Clips are shared and never change once made, so the mixer may read them from the
// audio thread while the main thread holds the owning references.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

class AudioClip {
 public:
  AudioClip(std::string name, int channels, int frequency, std::vector<int16_t> samples);

  // Reads a RIFF WAV file (16-bit PCM, mono or stereo). Null on failure, with `error`
  // naming the file and what was wrong with it. The clip is named after the file's stem.
  static std::shared_ptr<AudioClip> LoadWav(const std::filesystem::path& file, std::string& error);
  // The same from bytes in memory; `source` names them in messages and gives the clip's name.
  static std::shared_ptr<AudioClip> FromWav(std::span<const uint8_t> bytes, const std::string& source,
                                            std::string& error);

  const std::string& name() const { return clipName; }
  int channels() const { return channelCount; }
  // Sample frames per second.
  int frequency() const { return sampleRate; }
  // Sample frames (one sample per channel each).
  int64_t frames() const { return static_cast<int64_t>(pcm.size()) / channelCount; }
  // Seconds.
  float length() const { return static_cast<float>(frames()) / static_cast<float>(sampleRate); }
  std::span<const int16_t> data() const { return pcm; }

 private:
  std::string clipName;
  int channelCount;
  int sampleRate;
  std::vector<int16_t> pcm;
};
