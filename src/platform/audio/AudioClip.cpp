// Making clips from samples or WAV files.
#include "platform/audio/AudioClip.h"

#include <utility>

#include "platform/FileBytes.h"
#include "platform/audio/WavReader.h"

AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<int16_t> samples)
    : clipName(std::move(name)), channelCount(channels), sampleRate(frequency), pcm(std::move(samples)) {}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::filesystem::path& file, std::string& error) {
  const std::optional<std::vector<uint8_t>> bytes = ReadFileBytes(file);
  if (!bytes) {
    error = file.string() + ": cannot open the file";
    return nullptr;
  }
  return FromWav(*bytes, file.string(), error);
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
