// Packaged resources by path ("items/5", "ui/button_sound", "sounds/coins"), loaded from
// the built asset directory and cached for the run. A path never leaves that directory.
//
// An asset folder may hold an index of its pictures' sizes, "picture-sizes.txt" (one line a
// picture: its resource path, width and height, made from the pictures themselves when the
// folder is packed), so that a texture is known by its size before its file is there: the web
// page brings the pictures of later screens after the first frame. While files are still
// arriving (SetFilesArriving), a picture whose file is not there yet is drawn clear and looked
// for again at each draw.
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

  // The name of the picture-size index in an asset folder.
  static constexpr const char* kPictureSizes = "picture-sizes.txt";
  // Whether more asset files are still on their way into the folder (false unless set).
  static void SetFilesArriving(bool arriving);
  static bool FilesArriving();

  // The file for a resource path with the given extension, or empty when the path is not a
  // plain relative path inside the asset directory (no "..", no absolute path) or no root is set.
  static std::filesystem::path FileFor(const std::string& path, const std::string& extension);

  // A PNG texture by path without extension; null with `error` set when missing or broken.
  // Its size comes from the index where the picture is listed there, else from the file.
  static std::shared_ptr<Texture2D> LoadTexture(const std::string& path, std::string* error = nullptr);

  // Lets go of the drawing copies of loaded textures not drawn for `idleFrames` frames, or for
  // `leftFrames` frames when left behind by their screen; they are decoded again, to the same
  // pixels, when next drawn.
  static void ReleaseIdleTextures(long idleFrames, long leftFrames);

  static void ClearCache();
};
