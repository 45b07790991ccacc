// The clip cache, keyed by file so that a new asset root never serves an old root's clip.
#include "platform/audio/AudioClips.h"

#include <map>

#include "platform/resources/Resources.h"

namespace {
std::map<std::filesystem::path, std::shared_ptr<AudioClip>>& Cache() {
  static std::map<std::filesystem::path, std::shared_ptr<AudioClip>> cache;
  return cache;
}
}  // namespace

std::shared_ptr<AudioClip> AudioClips::Load(const std::string& path, std::string* error) {
  const std::filesystem::path file = Resources::FileFor(path, ".wav");
  if (file.empty()) {
    if (error) *error = "sound path '" + path + "' is not a plain path inside the assets";
    return nullptr;
  }
  auto cached = Cache().find(file);
  if (cached != Cache().end()) return cached->second;
  std::string loadError;
  std::shared_ptr<AudioClip> clip = AudioClip::LoadWav(file, loadError);
  if (!clip) {
    if (error) *error = "sound '" + path + "': " + loadError;
    return nullptr;
  }
  Cache()[file] = clip;
  return clip;
}

void AudioClips::ClearCache() { Cache().clear(); }
