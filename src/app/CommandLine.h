// The command line of the grillory program, parsed into what to run:
//
//   grillory [--scene NAME] [--data-dir DIR] [--assets DIR] [--set NODE.FIELD=VALUE]...
//                                                                 the game in a window
//   grillory --headless [--size WxH] [--fps N] [--seed N] [--data-dir DIR]
//            [--assets DIR] [--scene NAME] [--script FILE|-] [--frames N]   a scripted run
//   grillory [--data-dir DIR] prefs list|get KEY|set KEY VALUE|reset
//
// --set may be given several times, also to headless runs (see SceneOverride.h).
// A headless run needs --script or --frames.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/SceneOverride.h"

inline constexpr const char* kUsage =
    "usage: grillory [--scene NAME] [--data-dir DIR] [--assets DIR] [--set NODE.FIELD=VALUE]...\n"
    "       grillory --headless [--size WxH] [--fps N] [--seed N] [--data-dir DIR] [--assets DIR]\n"
    "                [--scene NAME] [--set NODE.FIELD=VALUE]... [--script FILE|-] [--frames N]\n"
    "       grillory [--data-dir DIR] prefs list | get KEY | set KEY VALUE | reset";

struct CommandLine {
  enum class Mode { Desktop, Headless, Prefs, Help };

  Mode mode = Mode::Desktop;
  std::optional<std::string> dataDir;
  std::optional<std::string> assetsDir;  // else found beside the program (AssetDirectory.h)
  std::string scene = "game";
  int width = 720;
  int height = 1280;
  int fps = 60;
  std::optional<std::uint32_t> seed;
  std::optional<std::string> script;  // "-" reads standard input
  std::optional<long> frames;
  std::vector<SceneOverride> overrides;  // every --set, in order
  std::vector<std::string> prefsArgs;    // the words after "prefs"

  // --data-dir, else the desktop's default data directory.
  std::filesystem::path DataDirectory() const;

  // False with `error` naming the bad argument.
  static bool Parse(const std::vector<std::string>& args, CommandLine& parsed, std::string& error);
};
