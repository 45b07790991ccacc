// The grillory program: parses the command line and runs the game in a window, a headless
// run or the prefs command.
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/AllocatorSetting.h"
#include "app/Application.h"
#include "app/AssetDirectory.h"
#include "app/CommandLine.h"
#include "app/desktop/WindowPlacementFile.h"
#include "app/PrefsCommand.h"
#include "app/headless/HeadlessRun.h"
#include "platform/Log.h"
#include "platform/PrintableText.h"
#include "platform/render/Image.h"
#include "platform/backend/sdl/SdlAudio.h"
#include "platform/backend/sdl/SdlBackend.h"

namespace {
constexpr int kBadArguments = 2;
// The run ended with changes it could not save.
constexpr int kChangesLost = 1;

// The game's icon (the art build's icon.png) on its window; a missing one is only a warning.
void ShowIcon(SdlBackend& backend, const std::filesystem::path& assetDir) {
  std::string error;
  const Image icon = Image::LoadFile((assetDir / "icon.png").string(), error);
  if (icon.Empty()) return Log::Warning("no window icon: " + error);
  backend.SetIcon(icon);
}

int RunDesktop(const CommandLine& options, const std::filesystem::path& assetDir) {
  std::string error;
  const std::filesystem::path dataDir = options.DataDirectory();
  const std::optional<WindowPlacement> saved = ReadWindowPlacement(dataDir, error);
  if (!error.empty()) Log::Warning("window place: " + error);
  error.clear();
  const std::unique_ptr<SdlBackend> backend = SdlBackend::Open(error, saved ? &*saved : nullptr);
  if (!backend) {
    std::cerr << "grillory: " << error << "; use --headless to run without a window\n";
    return kBadArguments;
  }
  ShowIcon(*backend, assetDir);
  SdlAudio audio(options.verbose);
  Application application(*backend);
  std::vector<std::string> errors;
  // Scripted runs fix the seed to repeat themselves; every desktop game is a new one.
  const ApplicationSettings settings{
      assetDir, options.DataDirectory(), options.scene, std::random_device{}(), options.overrides, &audio};
  if (!application.Start(settings, errors)) {
    for (const std::string& message : errors) std::cerr << "grillory: " << PrintableText(message) << "\n";
    return kBadArguments;
  }
  application.Run();
  application.Shutdown();
  if (!WriteWindowPlacement(dataDir, backend->Placement(), error)) Log::Warning("window place not kept: " + error);
  return application.lostChanges() ? kChangesLost : 0;
}
}  // namespace

int main(int argc, char** argv) {
  ApplyAllocatorSetting();
  const std::vector<std::string> args(argv + 1, argv + argc);
  CommandLine options;
  std::string error;
  if (!CommandLine::Parse(args, options, error)) {
    std::cerr << "grillory: " << PrintableText(error) << "\n" << kUsage << "\n";
    return kBadArguments;
  }
  if (options.mode == CommandLine::Mode::Help) {
    std::cout << kUsage << "\n\n" << kOptionHelp << "\n";
    return 0;
  }
  if (options.mode == CommandLine::Mode::Version) {
    std::cout << "grillory " << GRILLORY_VERSION << "\n";
    return 0;
  }
  // A player's console shows warnings and errors; --verbose shows the information lines too.
  if (!options.verbose) Log::SetConsoleLevel(LogLevel::Warning);
  if (options.mode == CommandLine::Mode::Prefs)
    return RunPrefsCommand(options.prefsArgs, options.DataDirectory(), std::cout, std::cerr);
  std::filesystem::path assetDir;
  if (!FindAssetDirectory(options.assetsDir, ExecutableDirectory(), assetDir, error)) {
    std::cerr << "grillory: " << error << "\n";
    return kBadArguments;
  }
  if (options.mode == CommandLine::Mode::Headless)
    return HeadlessRun::Run(options, assetDir, std::cin, std::cout, std::cerr);
  return RunDesktop(options, assetDir);
}
