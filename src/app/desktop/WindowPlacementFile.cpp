// Reading and writing window.txt.
#include "app/desktop/WindowPlacementFile.h"

#include <fstream>
#include <sstream>

namespace {
// Beyond any screen: a larger number is a damaged file, not a place.
constexpr int kFarthest = 1 << 20;

bool InRange(int value, int least) { return value >= least && value <= kFarthest; }
}  // namespace

std::optional<WindowPlacement> ReadWindowPlacement(const std::filesystem::path& dataDir, std::string& problem) {
  const std::filesystem::path file = dataDir / kWindowPlacementFileName;
  std::error_code missing;
  if (!std::filesystem::exists(file, missing)) return std::nullopt;
  std::ifstream in(file);
  std::string line;
  if (!in || !std::getline(in, line)) {
    problem = "cannot read " + file.string();
    return std::nullopt;
  }
  std::istringstream words(line);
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
  {
    std::ofstream out(fresh, std::ios::trunc);
    out << place.x << ' ' << place.y << ' ' << place.width << ' ' << place.height << ' ' << (place.fullscreen ? 1 : 0)
        << '\n';
    if (!out.flush()) {
      problem = "cannot write " + fresh.string();
      return false;
    }
  }
  std::filesystem::rename(fresh, file, error);
  if (error) {
    problem = "cannot replace " + file.string() + " (" + error.message() + ")";
    std::filesystem::remove(fresh, error);
    return false;
  }
  return true;
}
