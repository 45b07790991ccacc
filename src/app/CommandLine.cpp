// Parsing and checking the program's arguments.
#include "app/CommandLine.h"

#include <charconv>
#include <set>

#include "app/DataDirectory.h"
#include "app/SceneLoader.h"

namespace {
// Turns the argument list into a CommandLine in one pass from left to right. Parse recognises each
// word and hands an option with its value to ApplyOption, which checks the value and stores it.
// Rules that involve several options are tested after the pass, so the order of the options does
// not matter to them. The first problem ends the parsing with its message in error, and parsed may
// then be partly filled.
template <class T>
bool ParseWhole(const std::string& text, T& value) {
  const char* end = text.data() + text.size();
  auto [stop, problem] = std::from_chars(text.data(), end, value);
  // The number must fill the whole text: "60fps" stops at the 'f' and is refused, as are an empty
  // text, a leading space or '+', and a number too large for T.
  return !text.empty() && problem == std::errc() && stop == end;
}

bool ParseSize(const std::string& text, int& width, int& height) {
  const std::size_t x = text.find('x');
  if (x == std::string::npos) return false;
  // "720x1280" splits at index 3 into 720 and 1280. Only the first 'x' splits, so "720x1280x2"
  // fails on its second half.
  return ParseWhole(text.substr(0, x), width) && ParseWhole(text.substr(x + 1), height) && width >= 1 && height >= 1 &&
         width <= 8192 && height <= 8192;
}

// A run of a day at the highest frame rate: anything longer is a typo, not a test.
constexpr long kMostFrames = 86400L * 1000;

// A file or folder value that is really the next option ("--data-dir --headless") would
// silently swallow it; "./--headless" still names such a folder.
bool LooksLikeAnOption(const std::string& value) { return value.size() > 1 && value[0] == '-'; }

// One option and its value, checked and stored; false with `error` set.
bool ApplyOption(const std::string& option, const std::string& value, CommandLine& parsed, std::string& error) {
  // A lone "-" is a single character and passes, which keeps "--script -" usable for standard
  // input.
  if ((option == "--data-dir" || option == "--assets" || option == "--script") && LooksLikeAnOption(value))
    return error = option + " needs a path, not '" + value + "' (write ./" + value + " for a file of that name)", false;
  if (option == "--data-dir") {
    if (value.empty()) return error = "--data-dir needs a directory", false;
    parsed.dataDir = value;
  } else if (option == "--assets") {
    if (value.empty()) return error = "--assets needs a directory", false;
    parsed.assetsDir = value;
  } else if (option == "--scene") {
    // Only the form of the name is checked here; whether such a scene exists is found out when the
    // application starts.
    if (!SceneLoader::IsValidSceneName(value))
      return error = "--scene '" + value + "': a scene name has only letters, digits, '-' and '_', at most " +
                     std::to_string(SceneLoader::kMostSceneNameLength) + " of them",
             false;
    parsed.scene = value;
  } else if (option == "--size") {
    if (!ParseSize(value, parsed.width, parsed.height))
      return error = "--size '" + value + "': expected WIDTHxHEIGHT, each 1 to 8192 pixels", false;
  } else if (option == "--fps") {
    if (!ParseWhole(value, parsed.fps) || parsed.fps < 1 || parsed.fps > 1000)
      return error = "--fps '" + value + "': expected a whole number from 1 to 1000", false;
  } else if (option == "--seed") {
    std::uint32_t seed = 0;
    // The unsigned 32-bit type sets the range: "-1" and "4294967296" already fail in ParseWhole.
    if (!ParseWhole(value, seed))
      return error = "--seed '" + value + "': expected a whole number from 0 to 4294967295", false;
    parsed.seed = seed;
  } else if (option == "--script") {
    if (value.empty()) return error = "--script needs a file, or - for standard input", false;
    parsed.script = value;
  } else if (option == "--set") {
    SceneOverride override;
    if (!SceneOverride::Parse(value, override, error)) return false;
    parsed.overrides.push_back(override);
  } else if (option == "--frames") {
    long frames = 0;
    // Zero is accepted and still counts as given, so "--frames 0" meets the headless rule at the
    // end of Parse.
    if (!ParseWhole(value, frames) || frames < 0 || frames > kMostFrames)
      return error =
                 "--frames '" + value + "': expected a whole number of frames from 0 to " + std::to_string(kMostFrames),
             false;
    parsed.frames = frames;
  }
  // An option without a branch above would be accepted and ignored, so a new one needs a branch
  // here as well as its entry in withValue.
  return true;
}
}  // namespace

bool CommandLine::Parse(const std::vector<std::string>& args, CommandLine& parsed, std::string& error) {
  static const std::set<std::string> withValue = {"--data-dir", "--assets", "--scene",  "--size", "--fps",
                                                  "--seed",     "--script", "--frames", "--set"};
  static const std::set<std::string> headlessOnly = {"--size", "--fps", "--seed", "--script", "--frames"};
  parsed = CommandLine{};
  std::set<std::string> seen;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Every word after "prefs" belongs to it, even one that looks like an option, so the program's
    // own options must come before it. The checks after the loop still run.
    if (arg == "prefs") {
      parsed.mode = Mode::Prefs;
      parsed.prefsArgs.assign(args.begin() + static_cast<long>(i) + 1, args.end());
      break;
    }
    // Help and version return at once, skipping the remaining words and the combination checks; a
    // mistake earlier on the line is still reported first.
    if (arg == "--help" || arg == "-h") return parsed.mode = Mode::Help, true;
    if (arg == "--version") return parsed.mode = Mode::Version, true;
    // The insertion comes first, so a repeatable --set is recorded too and can be refused with
    // prefs below.
    if (!seen.insert(arg).second && arg != "--set") return error = arg + " is given twice", false;
    if (arg == "--headless") {
      parsed.mode = Mode::Headless;
      continue;
    }
    if (arg == "--verbose") {
      parsed.verbose = true;
      continue;
    }
    if (!withValue.contains(arg)) return error = "unknown argument '" + arg + "'", false;
    if (i + 1 >= args.size()) return error = arg + " needs a value", false;
    // Stepping i past the value keeps it from being read as an argument: "--data-dir prefs" names
    // a folder.
    if (!ApplyOption(arg, args[++i], parsed, error)) return false;
  }
  // Tested only now because the mode may be set late: "--fps 30 --headless" is valid. With
  // "--headless prefs" the mode ends as Prefs, and the recorded --headless is refused here.
  for (const std::string& option : seen) {
    if (parsed.mode != Mode::Headless && headlessOnly.contains(option))
      return error = option + " works only with --headless", false;
    if (parsed.mode == Mode::Prefs && option != "--data-dir" && option != "--verbose")
      return error = option + " does not go with prefs", false;
  }
  if (parsed.script && parsed.frames) return error = "--script and --frames do not go together", false;
  // Nothing could end a headless run without either: no key or window reaches it.
  if (parsed.mode == Mode::Headless && !parsed.script && !parsed.frames)
    return error = "--headless needs --frames N or --script FILE", false;
  return true;
}

std::filesystem::path CommandLine::DataDirectory() const {
  return dataDir ? std::filesystem::path(*dataDir) : DefaultDataDirectory();
}
