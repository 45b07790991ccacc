// The font cache of the labels.
#include "platform/ui/UiFonts.h"

#include <map>

#include "platform/Log.h"
#include "platform/resources/Resources.h"

// Loads a font on the first request for its path and answers later requests from a static cache.
// The cache shares ownership of the font, so callers get a plain pointer they must not delete.
Font* UiFonts::Get(const std::string& path) {
  static std::map<std::string, std::shared_ptr<Font>> cache;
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
  // A failed load is stored as null too, so it is logged once and not tried again.
  return (cache[path] = font).get();
}
