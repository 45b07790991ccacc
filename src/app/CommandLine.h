// The command line of the grillory program, parsed into what to run:
//
//   grillory [--scene NAME] [--data-dir DIR] [--assets DIR] [--set NODE.FIELD=VALUE]...
//                                                                 the game in a window
//   grillory --headless [--size WxH] [--fps N] [--seed N] [--data-dir DIR]
//            [--assets DIR] [--scene NAME] [--script FILE|-] [--frames N]   a scripted run
//   grillory [--data-dir DIR] prefs list|get KEY|set KEY VALUE|reset|keys
//   grillory --help | --version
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
    "usage: grillory [--scene NAME] [--data-dir DIR] [--assets DIR] [--set NODE.FIELD=VALUE]... [--verbose]\n"
    "       grillory --headless [--size WxH] [--fps N] [--seed N] [--data-dir DIR] [--assets DIR]\n"
    "                [--scene NAME] [--set NODE.FIELD=VALUE]... [--script FILE|-] [--frames N] [--verbose]\n"
    "       grillory [--data-dir DIR] prefs list | get KEY | set KEY VALUE | reset | keys\n"
    "       grillory --help | --version";

// `--help`: the usage, then one line per option.
inline constexpr const char* kOptionHelp =
    "  --scene NAME        play another scene of the assets (default game; a wrong name lists them)\n"
    "  --data-dir DIR      keep the saved game in DIR (default $XDG_DATA_HOME/grillory, else\n"
    "                      ~/.local/share/grillory)\n"
    "  --assets DIR        play the assets in DIR instead of those beside the program\n"
    "  --set NODE.FIELD=VALUE  set a scene setting before the game starts (for QA; repeatable)\n"
    "  --verbose           log everything to the console, information lines included\n"
    "  --headless          run without a window or sound, on a virtual clock\n"
    "  --size WxH          the headless framebuffer's size in pixels (default 720x1280)\n"
    "  --fps N             the headless frames per game second (default 60)\n"
    "  --seed N            the headless run's random seed (default 1)\n"
    "  --script FILE|-     run the script commands of FILE, or of standard input\n"
    "  --frames N          run N headless frames, then end\n"
    "  prefs ...           list, read, write or clear the saved game without playing\n"
    "  --help, -h          show this help\n"
    "  --version           show the program's version";

struct CommandLine {
  enum class Mode { Desktop, Headless, Prefs, Help, Version };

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
  bool verbose = false;                  // information lines on the console too

  // --data-dir, else the desktop's default data directory.
  std::filesystem::path DataDirectory() const;

  // False with `error` naming the bad argument.
  static bool Parse(const std::vector<std::string>& args, CommandLine& parsed, std::string& error);
};
