// Small clips with known samples for the audio tests, and rendering a mixer into a buffer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Mixer.h"

// Every sample `value`; 16384 mixes to exactly 0.5.
inline std::shared_ptr<AudioClip> ConstantClip(const std::string& name, int16_t value, int frames,
                                               int frequency = Mixer::defaultRate) {
  return std::make_shared<AudioClip>(name, 1, frequency, std::vector<int16_t>(static_cast<std::size_t>(frames), value));
}

// Sample i is (i + 1) * 256: every frame tells where the voice is.
inline std::shared_ptr<AudioClip> RampClip(const std::string& name, int frames, int frequency = Mixer::defaultRate) {
  std::vector<int16_t> samples;
  for (int i = 0; i < frames; ++i) samples.push_back(static_cast<int16_t>((i + 1) * 256));
  return std::make_shared<AudioClip>(name, 1, frequency, std::move(samples));
}

inline float RampValue(int frame) { return static_cast<float>((frame + 1) * 256) / 32768.0f; }

// `frames` stereo frames, interleaved.
inline std::vector<float> RenderFrames(Mixer& mixer, int frames) {
  std::vector<float> out(static_cast<std::size_t>(frames) * Mixer::outputChannels);
  mixer.Render(out);
  return out;
}

inline float Left(const std::vector<float>& out, int frame) { return out[static_cast<std::size_t>(frame) * 2]; }
inline float Right(const std::vector<float>& out, int frame) { return out[static_cast<std::size_t>(frame) * 2 + 1]; }
