// Reading and writing window.txt: only a regular file is read (a FIFO or device planted in
// the data folder cannot hold the start), and the new file is created afresh, never written
// through a link planted at its name.
#include "app/desktop/WindowPlacementFile.h"

#include <sstream>

#include "platform/FileBytes.h"
#include "platform/FileSystem.h"

namespace {
// Beyond any screen: a larger number is a damaged file, not a place.
constexpr int kFarthest = 1 << 20;
// Far more than the one line of a place.
constexpr std::size_t kMostFileBytes = 4096;

bool InRange(int value, int least) { return value >= least && value <= kFarthest; }
}  // namespace

std::optional<WindowPlacement> ReadWindowPlacement(const std::filesystem::path& dataDir, std::string& problem) {
  const std::filesystem::path file = dataDir / kWindowPlacementFileName;
  std::error_code missing;
  if (!std::filesystem::exists(file, missing)) return std::nullopt;
  std::string why;
  const std::optional<std::vector<uint8_t>> bytes = ReadFileBytes(file, kMostFileBytes, why);
  if (!bytes) {
    problem = file.string() + " " + why;
    return std::nullopt;
  }
  const std::string text(bytes->begin(), bytes->end());
  std::istringstream words(text.substr(0, text.find('\n')));
  WindowPlacement place;
  int fullscreen = -1;
  std::string rest;
  words >> place.x >> place.y >> place.width >> place.height >> fullscreen;
  if (words.fail() || (words >> rest) || !InRange(place.x, -kFarthest) || !InRange(place.y, -kFarthest) ||
      !InRange(place.width, 1) || !InRange(place.height, 1) || (fullscreen != 0 && fullscreen != 1)) {
    problem = file.string() + " holds no window place (expected \"X Y WIDTH HEIGHT 0|1\")";
    return std::nullopt;
  }
  place.fullscreen = fullscreen == 1;
  return place;
}

bool WriteWindowPlacement(const std::filesystem::path& dataDir, const WindowPlacement& place, std::string& problem) {
  const std::filesystem::path file = dataDir / kWindowPlacementFileName;
  const std::filesystem::path fresh = dataDir / (std::string(kWindowPlacementFileName) + ".new");
  std::error_code error;
  std::filesystem::create_directories(dataDir, error);
  std::ostringstream line;
  line << place.x << ' ' << place.y << ' ' << place.width << ' ' << place.height << ' ' << (place.fullscreen ? 1 : 0)
       << '\n';
  // What stood at the new file's name (a run killed while writing, a planted link) goes first.
  std::string removed, why;
  if (!FileSystem::WriteNewFile(fresh, line.str(), removed, why)) {
    problem = "cannot write " + fresh.string() + " (" + why + ")";
    return false;
  }
  std::filesystem::rename(fresh, file, error);
  if (error) {
    problem = "cannot replace " + file.string() + " (" + error.message() + ")";
    std::filesystem::remove(fresh, error);
    return false;
  }
  return true;
}
