// Packaged sound clips by resource path ("sounds/coins" is sounds/coins.wav in the built asset
// directory), read once and shared for the run. A path never leaves the asset directory.
#pragma once

#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"

class AudioClips {
 public:
  // Null with `error` set (naming the path and the file's problem) when missing or broken.
  static std::shared_ptr<AudioClip> Load(const std::string& path, std::string* error = nullptr);
  static void ClearCache();
};
