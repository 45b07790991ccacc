// The desktop data directory, following the XDG base directory convention.
#include "app/DataDirectory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace {

// An empty HOME counts as unset. When the account lookup gives nothing either, the result is an
// empty path.
std::filesystem::path HomeDirectory() {
  const char* home = std::getenv("HOME");
  if (home && *home) return home;
  const passwd* account = getpwuid(getuid());
  return account && account->pw_dir ? account->pw_dir : "";
}

}  // namespace

std::filesystem::path DefaultDataDirectory() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  // A relative or empty value is ignored, as the XDG convention asks, and the home directory is
  // used instead.
  if (dataHome && std::filesystem::path(dataHome).is_absolute()) return std::filesystem::path(dataHome) / "grillory";
  return HomeDirectory() / ".local" / "share" / "grillory";
}

std::filesystem::path PreferenceFile(const std::filesystem::path& dataDir) { return dataDir / kPreferenceFileName; }
