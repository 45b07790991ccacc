// The application's persistent data directory (where the preferences and the cached promo
// video live), set by the running application; empty until it is (unit tests set their own),
// and writing a new file there safely.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

class FileSystem {
 public:
  static const std::filesystem::path& persistentDataPath() { return dataPath; }
  static void Install(std::filesystem::path path) { dataPath = std::move(path); }

  // Writes `bytes` to a file created at `file` for this write alone: never through a link and
  // never into an earlier file. An entry already there (a file a killed run left, a planted
  // link) is removed first and named in `removed` ("a link", "an earlier file"); false with
  // `problem` when the file cannot be written whole (the partial file is removed).
  static bool WriteNewFile(const std::filesystem::path& file, std::string_view bytes, std::string& removed,
                           std::string& problem);

 private:
  static inline std::filesystem::path dataPath;
};
