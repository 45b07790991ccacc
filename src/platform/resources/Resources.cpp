// The texture cache and path checks of packaged resources.
#include "platform/resources/Resources.h"

#include <map>

#include "platform/resources/PicturePrefetch.h"
#include "platform/time/Time.h"

namespace {
std::filesystem::path& RootPath() {
  static std::filesystem::path root;
  return root;
}

std::map<std::string, std::shared_ptr<Texture2D>>& TextureCache() {
  static std::map<std::string, std::shared_ptr<Texture2D>> cache;
  return cache;
}
}  // namespace

void Resources::Install(const std::filesystem::path& root) {
  RootPath() = root;
  ClearCache();
}

const std::filesystem::path& Resources::Root() { return RootPath(); }

std::filesystem::path Resources::FileFor(const std::string& path, const std::string& extension) {
  const std::filesystem::path relative(path);
  if (RootPath().empty() || path.empty() || relative.is_absolute() || relative.has_root_name()) return {};
  for (const auto& part : relative)
    if (part == ".." || part == ".") return {};
  return RootPath() / (path + extension);
}

std::shared_ptr<Texture2D> Resources::LoadTexture(const std::string& path, std::string* error) {
  auto cached = TextureCache().find(path);
  if (cached != TextureCache().end()) return cached->second;
  const std::filesystem::path file = FileFor(path, ".png");
  if (file.empty()) {
    if (error) *error = "resource path '" + path + "' is not a plain path inside the assets";
    return nullptr;
  }
  std::string loadError;
  int width = 0, height = 0;
  if (!Image::ReadSize(file.string(), width, height, loadError)) {
    if (error) *error = "texture '" + path + "': " + loadError;
    return nullptr;
  }
  auto texture = std::make_shared<Texture2D>(std::filesystem::path(path).filename().string(), file, width, height);
  TextureCache()[path] = texture;
  return texture;
}

void Resources::ReleaseIdleTextures(long idleFrames) {
  const long now = Time::frameCount();
  for (auto& [path, texture] : TextureCache()) texture->ReleaseIdle(now, idleFrames);
}

void Resources::ClearCache() {
  PicturePrefetch::Clear();
  TextureCache().clear();
}
