// Making clips from samples or WAV files.
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "platform/FileBytes.h"
#include "platform/audio/WavReader.h"

namespace {
// Enough for the chunks that come before the samples in any file we make or meet.
constexpr std::size_t headBytes = 64 * 1024;
}  // namespace

// For a clip held in memory pcmFile keeps its empty path, which is what makes streamed() false.
// frames() divides the sample count by channels, so 6 stereo samples are 3 frames and channels
// must not be 0.
AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<int16_t> samples)
    : clipName(std::move(name)), channelCount(channels), sampleRate(frequency), pcm(std::move(samples)) {}

// For a streamed clip pcm stays empty and data() with it. The path must not be empty, since
// streamed() goes by it.
AudioClip::AudioClip(std::string name, int channels, int frequency, PcmFile file)
    : clipName(std::move(name)), channelCount(channels), sampleRate(frequency), pcmFile(std::move(file)) {}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::filesystem::path& file, std::string& error,
                                              uint64_t streamBytes) {
  uint64_t size = 0;
  std::string problem;
  const std::optional<std::vector<uint8_t>> head = ReadFileHead(file, headBytes, size, problem);
  if (!head) {
    error = file.string() + ": the file " + problem;
    return nullptr;
  }
  WavLayout layout;
  // Small samples, or ones that begin past the head, are read whole and held decoded.
  if (!WavReader::Locate(*head, size, layout, problem) || layout.dataBytes <= streamBytes) {
    if (head->size() == size) return FromWav(*head, file.string(), error);
    // A sound held decoded is at most streamBytes of samples after its head.
    const std::size_t cap = static_cast<std::size_t>(std::min<uint64_t>(streamBytes, SIZE_MAX - headBytes)) + headBytes;
    const std::optional<std::vector<uint8_t>> bytes = ReadFileBytes(file, cap, problem);
    if (!bytes) {
      error = file.string() + ": the file " + problem;
      return nullptr;
    }
    return FromWav(*bytes, file.string(), error);
  }
  const int64_t frames = static_cast<int64_t>(layout.dataBytes / (2u * static_cast<unsigned>(layout.channels)));
  return std::make_shared<AudioClip>(file.stem().string(), layout.channels, layout.frequency,
                                     PcmFile{file, layout.dataOffset, frames});
}

std::shared_ptr<AudioClip> AudioClip::FromWav(std::span<const uint8_t> bytes, const std::string& source,
                                              std::string& error) {
  WavData wav;
  std::string problem;
  if (!WavReader::Read(bytes, wav, problem)) {
    error = source + ": " + problem;
    return nullptr;
  }
  return std::make_shared<AudioClip>(std::filesystem::path(source).stem().string(), wav.channels, wav.frequency,
                                     std::move(wav.samples));
}
