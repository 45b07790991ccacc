// AudioClip: a sound as 16-bit PCM, interleaved when stereo, with its rate and name. Short
// clips are held in memory; long ones (the music) stay in their file and are streamed from it
// as they play. Clips are shared and never change once made, so the mixer may read them from
// the audio thread while the main thread holds the owning references.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

// Where a streamed clip's samples lie in its WAV file.
struct PcmFile {
  std::filesystem::path path;
  uint64_t offset = 0;  // the first sample's byte
  int64_t frames = 0;
};

class AudioClip {
 public:
  // Files whose samples take more bytes than this are streamed rather than held decoded.
  static constexpr uint64_t streamAbove = 1u << 20;

  AudioClip(std::string name, int channels, int frequency, std::vector<int16_t> samples);
  AudioClip(std::string name, int channels, int frequency, PcmFile file);

  // Reads a RIFF WAV file (16-bit PCM, mono or stereo). Null on failure, with `error`
  // naming the file and what was wrong with it. The clip is named after the file's stem.
  // Samples of more than `streamBytes` are left in the file and streamed.
  static std::shared_ptr<AudioClip> LoadWav(const std::filesystem::path& file, std::string& error,
                                            uint64_t streamBytes = streamAbove);
  // The same from bytes in memory; `source` names them in messages and gives the clip's name.
  static std::shared_ptr<AudioClip> FromWav(std::span<const uint8_t> bytes, const std::string& source,
                                            std::string& error);

  const std::string& name() const { return clipName; }
  int channels() const { return channelCount; }
  // Sample frames per second.
  int frequency() const { return sampleRate; }
  // Sample frames (one sample per channel each).
  int64_t frames() const { return streamed() ? pcmFile.frames : static_cast<int64_t>(pcm.size()) / channelCount; }
  // Seconds.
  float length() const { return static_cast<float>(frames()) / static_cast<float>(sampleRate); }
  // The samples of a clip held in memory; empty when streamed.
  std::span<const int16_t> data() const { return pcm; }
  bool streamed() const { return !pcmFile.path.empty(); }
  const PcmFile& file() const { return pcmFile; }

 private:
  std::string clipName;
  int channelCount;
  int sampleRate;
  std::vector<int16_t> pcm;
  PcmFile pcmFile;
};
