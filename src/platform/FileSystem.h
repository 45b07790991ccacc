// The application's persistent data directory (where the preferences and the cached promo
// video live), set by the running application; empty until it is (unit tests set their own).
#pragma once

#include <filesystem>

class FileSystem {
 public:
  static const std::filesystem::path& persistentDataPath() { return dataPath; }
  static void SetPersistentDataPath(std::filesystem::path path) { dataPath = std::move(path); }

 private:
  static inline std::filesystem::path dataPath;
};
