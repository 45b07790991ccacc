// The grillory program: parses the command line and runs the game in a window, a headless
// run or the prefs command.
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/PrefsCommand.h"
#include "app/headless/HeadlessRun.h"

namespace {
constexpr int kBadArguments = 2;

int RunDesktop(const CommandLine& options) {
  std::cerr << "grillory: the desktop window is not part of this build yet; use --headless\n";
  return kBadArguments;
}
}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  CommandLine options;
  std::string error;
  if (!CommandLine::Parse(args, options, error)) {
    std::cerr << "grillory: " << error << "\n" << kUsage << "\n";
    return kBadArguments;
  }
  switch (options.mode) {
    case CommandLine::Mode::Help: std::cout << kUsage << "\n"; return 0;
    case CommandLine::Mode::Prefs: return RunPrefsCommand(options.prefsArgs, options.DataDirectory(), std::cout, std::cerr);
    case CommandLine::Mode::Headless: return HeadlessRun::Run(options, std::cin, std::cout, std::cerr);
    case CommandLine::Mode::Desktop: return RunDesktop(options);
  }
  return 0;
}
