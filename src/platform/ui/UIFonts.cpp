// The font cache of the labels.
#include "platform/ui/UIFonts.h"

#include <map>

#include "platform/Log.h"
#include "platform/resources/Resources.h"

namespace {
// Keeps one entry per path asked for, with null for a font that failed, so the failure is logged
// once and not retried. The cache owns the fonts and Get hands out plain pointers; nothing here
// removes entries.
std::map<std::string, std::shared_ptr<Font>>& Fonts() {
  static std::map<std::string, std::shared_ptr<Font>> fonts;
  return fonts;
}
}  // namespace

Font* UIFonts::Get(const std::string& path) {
  std::map<std::string, std::shared_ptr<Font>>& cache = Fonts();
  auto found = cache.find(path);
  if (found != cache.end()) return found->second.get();
  std::shared_ptr<Font> font;
  const std::filesystem::path file = Resources::FileFor(path, ".ttf");
  if (file.empty()) {
    Log::Error("font '" + path + "' is not a plain path inside the assets");
  } else {
    std::string error;
    font = Font::LoadFile(file.string(), error);
    if (!font) Log::Error("font '" + path + "': " + error);
  }
  // Stores failures as well as loaded fonts.
  return (cache[path] = font).get();
}

void UIFonts::EndFrame(int idleFrames) {
  for (auto& [path, font] : Fonts())
    if (font) font->EndFrame(idleFrames);
}
