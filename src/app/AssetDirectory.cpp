// Finding the assets folder from the command line or from the program's own place.
#include "app/AssetDirectory.h"

#include <system_error>

// Set by the build from its install directories: a relative path, so the installed tree can be
// moved as a whole.
const std::string_view kInstalledAssets = GRILLORY_INSTALLED_ASSETS;

namespace {
constexpr const char* kSceneFolder = "scenes";

// The error_code form keeps a missing or unreadable folder from throwing: it simply counts as
// holding no scenes.
bool HoldsScenes(const std::filesystem::path& dir) {
  std::error_code ignored;
  return std::filesystem::is_directory(dir / kSceneFolder, ignored);
}

// Checks run from general to specific, so the error names the first thing wrong. `found` is
// written only on success. Each failing return uses the comma operator: it assigns the message,
// then yields false.
bool CheckOption(const std::string& option, std::filesystem::path& found, std::string& error) {
  const std::string named = "--assets '" + option + "'";
  std::error_code problem;
  const std::filesystem::path dir = std::filesystem::absolute(option, problem);
  if (option.empty() || problem) return error = "--assets needs a directory", false;
  const std::filesystem::file_status status = std::filesystem::status(dir, problem);
  if (!std::filesystem::exists(status)) return error = named + ": no such directory", false;
  if (!std::filesystem::is_directory(status)) return error = named + ": not a directory", false;
  if (!HoldsScenes(dir)) return error = named + ": no " + kSceneFolder + " folder inside, not the game's assets", false;
  // Works on the text alone, without following links: /opt/game/../data becomes /opt/data.
  found = dir.lexically_normal();
  return true;
}
}  // namespace

std::filesystem::path ExecutableDirectory() {
  std::error_code problem;
  // Linux keeps a link to the running program's file here. When it cannot be read, the empty
  // result makes FindAssetDirectory ask for --assets.
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", problem);
  return problem ? std::filesystem::path() : program.parent_path();
}

bool FindAssetDirectory(const std::optional<std::string>& option, const std::filesystem::path& programDir,
                        std::filesystem::path& found, std::string& error) {
  // A given option is final: when it is bad, the search below is not tried as a fallback.
  if (option) return CheckOption(*option, found, error);
  if (programDir.empty()) return error = "cannot tell where the program is; use --assets DIR", false;
  // Order decides when both exist: the folder beside the program wins. With the program in
  // /usr/bin and "../share/grillory" as the installed path, the second candidate normalizes to
  // /usr/share/grillory.
  const std::filesystem::path candidates[] = {programDir / "assets", programDir / kInstalledAssets};
  for (const std::filesystem::path& dir : candidates) {
    if (HoldsScenes(dir)) {
      found = dir.lexically_normal();
      return true;
    }
  }
  error = "cannot find the game's assets: neither " + candidates[0].lexically_normal().string() + " nor " +
          candidates[1].lexically_normal().string() + " holds a " + kSceneFolder + " folder; use --assets DIR";
  return false;
}
