// Packaged resources by path ("items/5", "ui/button_sound", "sounds/coins"), loaded from
// the built asset directory and cached for the run. A path never leaves that directory.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/resources/Texture2D.h"

class Resources {
 public:
  // The assets folder, set by the application at start; until then no resource is found.
  static void Install(const std::filesystem::path& root);
  static const std::filesystem::path& Root();

  // The file for a resource path with the given extension, or empty when the path is not a
  // plain relative path inside the asset directory (no "..", no absolute path) or no root is set.
  static std::filesystem::path FileFor(const std::string& path, const std::string& extension);

  // A PNG texture by path without extension; null with `error` set when missing or broken.
  static std::shared_ptr<Texture2D> LoadTexture(const std::string& path, std::string* error = nullptr);

  // Lets go of the drawing copies of loaded textures not drawn for `idleFrames` frames; they are
  // decoded again, to the same pixels, when next drawn.
  static void ReleaseIdleTextures(long idleFrames);

  static void ClearCache();
};
