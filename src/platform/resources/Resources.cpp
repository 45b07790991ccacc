// The texture cache, the picture-size index and path checks of packaged resources.
#include "platform/resources/Resources.h"

#include <map>
#include <sstream>
#include <tuple>
#include <utility>

#include "platform/FileBytes.h"
#include "platform/Log.h"
#include "platform/resources/PicturePrefetch.h"
#include "platform/time/Time.h"

namespace {
// Far more than the index of every picture the game has.
constexpr std::size_t kMostIndexBytes = 1u << 20;

// This and the holders below are function-local statics, so each is built at its first use and
// does not depend on initialisation order between source files.
std::filesystem::path& RootPath() {
  static std::filesystem::path root;
  return root;
}

// Keyed by the resource path without its extension. The cache shares ownership, so a texture stays
// alive until ClearCache even when nothing else holds it.
std::map<std::string, std::shared_ptr<Texture2D>>& TextureCache() {
  static std::map<std::string, std::shared_ptr<Texture2D>> cache;
  return cache;
}

// Picture sizes by resource path, from the asset folder's index.
std::map<std::string, std::pair<int, int>>& PictureSizes() {
  static std::map<std::string, std::pair<int, int>> sizes;
  return sizes;
}

bool& FilesArrivingFlag() {
  static bool arriving = false;
  return arriving;
}

// Reads the index of the asset folder, when it has one; a line that is no "path width height"
// of a picture that may be decoded is left out with a warning, and that picture's size is read
// from its file instead.
void ReadPictureSizes(const std::filesystem::path& root) {
  // Cleared before anything can return early, so sizes from an earlier root never outlive it.
  PictureSizes().clear();
  const std::filesystem::path file = root / Resources::kPictureSizes;
  std::error_code ignored;
  // The index is optional, so its absence gives no warning.
  if (root.empty() || !std::filesystem::exists(file, ignored)) return;
  std::string problem;
  const std::optional<std::vector<uint8_t>> bytes = ReadFileBytes(file, kMostIndexBytes, problem);
  if (!bytes)
    return Log::Warning("picture sizes '" + file.string() + "' " + problem + "; sizes are read from the pictures");
  std::istringstream lines(std::string(bytes->begin(), bytes->end()));
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    std::istringstream fields(line);
    std::string path, rest;
    int width = 0, height = 0;
    // Reading `rest` must fail, which refuses a fourth field. The product is taken in 64 bits
    // because 70000 x 70000 would overflow an int. A blank line fails at the first field and is
    // warned about too.
    if (fields >> path >> width >> height && !(fields >> rest) && width > 0 && height > 0 &&
        int64_t(width) * height <= Image::kMaxPixels && !Resources::FileFor(path, ".png").empty()) {
      // If a path is listed twice, the later line wins.
      PictureSizes()[path] = {width, height};
      continue;
    }
    Log::Warning("picture sizes '" + file.string() + "' line " + std::to_string(number) +
                 " is not \"path width height\" of a picture; that picture's size is read from its file");
  }
}
}  // namespace

// The root must be set before the index is read, because each line is checked through FileFor,
// which returns an empty path while there is no root. Clearing the cache keeps textures of the
// former root from being returned for the same paths.
void Resources::Install(const std::filesystem::path& root) {
  RootPath() = root;
  ClearCache();
  ReadPictureSizes(root);
}

const std::filesystem::path& Resources::Root() { return RootPath(); }

void Resources::SetFilesArriving(bool arriving) { FilesArrivingFlag() = arriving; }

bool Resources::FilesArriving() { return FilesArrivingFlag(); }

// Checks only the path's text and never looks at the disk, so a result does not mean that the file
// exists. The extension is appended, not replaced: "a.b" with ".png" becomes "a.b.png".
std::filesystem::path Resources::FileFor(const std::string& path, const std::string& extension) {
  const std::filesystem::path relative(path);
  if (RootPath().empty() || path.empty() || relative.is_absolute() || relative.has_root_name()) return {};
  // Compares whole components, so "a/../b" is refused while "a..b" passes.
  for (const auto& part : relative)
    if (part == ".." || part == ".") return {};
  return RootPath() / (path + extension);
}

// Failures are not cached, so a later call for the same path tries again. `error` may be null and
// is written only on failure.
std::shared_ptr<Texture2D> Resources::LoadTexture(const std::string& path, std::string* error) {
  auto cached = TextureCache().find(path);
  if (cached != TextureCache().end()) return cached->second;
  const std::filesystem::path file = FileFor(path, ".png");
  if (file.empty()) {
    if (error) *error = "resource path '" + path + "' is not a plain path inside the assets";
    return nullptr;
  }
  int width = 0, height = 0;
  // A listed size spares opening the picture's file here.
  if (auto listed = PictureSizes().find(path); listed != PictureSizes().end()) {
    std::tie(width, height) = listed->second;
  } else if (std::string loadError; !Image::ReadSize(file.string(), width, height, loadError)) {
    if (error) *error = "texture '" + path + "': " + loadError;
    return nullptr;
  }
  auto texture = std::make_shared<Texture2D>(std::filesystem::path(path).filename().string(), file, width, height);
  TextureCache()[path] = texture;
  return texture;
}

void Resources::ReleaseIdleTextures(long idleFrames, long leftFrames) {
  const long now = Time::frameCount();
  // Textures are only told to age; their cache entries stay, so a later LoadTexture returns the
  // same object.
  for (auto& [path, texture] : TextureCache()) texture->ReleaseIdle(now, idleFrames, leftFrames);
}

void Resources::ClearCache() {
  // The prefetch lists share ownership of textures, so they are emptied as well; a texture still
  // held elsewhere lives on outside the cache. The picture sizes are kept.
  PicturePrefetch::Clear();
  TextureCache().clear();
}
