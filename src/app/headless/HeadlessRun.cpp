// Start-up of a headless run, the script loop and the exit status.
#include "app/headless/HeadlessRun.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/CommandLine.h"
#include "app/headless/Script.h"
#include "app/headless/ScriptRunner.h"
#include "platform/PrintableText.h"
#include "platform/audio/AudioRecorder.h"
#include "platform/backend/headless/HeadlessBackend.h"

namespace {
constexpr int kBadInput = 2;
constexpr int kChangesLost = 1;

// Every line of a script file parsed before anything runs, so a typo near the end does not
// leave a half-played run behind.
bool ParseAll(std::istream& in, const std::string& name, std::vector<ScriptCommand>& commands, std::ostream& err) {
  std::string text;
  for (int line = 1; std::getline(in, text); ++line) {
    ScriptCommand command;
    std::string error;
    if (!Script::ParseLine(text, line, command, error)) {
      err << "grillory: " << PrintableText(name) << ":" << line << ": " << PrintableText(error) << "\n";
      return false;
    }
    if (command.kind != ScriptCommand::Kind::None) commands.push_back(command);
  }
  return true;
}

bool RunOne(ScriptRunner& runner, const ScriptCommand& command, const std::string& name, std::ostream& err) {
  std::string error;
  if (runner.Run(command, error)) return true;
  err << "grillory: " << PrintableText(name) << ":" << command.line << ": " << PrintableText(error) << "\n";
  return false;
}

// Commands from standard input run as each line arrives, so a driver can play and read
// the dumps as it goes.
int RunInteractive(ScriptRunner& runner, std::istream& in, std::ostream& err) {
  const std::string name = "standard input";
  std::string text;
  for (int line = 1; !runner.finished() && std::getline(in, text); ++line) {
    ScriptCommand command;
    std::string error;
    if (!Script::ParseLine(text, line, command, error)) {
      err << "grillory: " << PrintableText(name) << ":" << line << ": " << PrintableText(error) << "\n";
      return kBadInput;
    }
    if (!RunOne(runner, command, name, err)) return kBadInput;
  }
  return 0;
}

int RunFile(ScriptRunner& runner, const std::vector<ScriptCommand>& commands, const std::string& name,
            std::ostream& err) {
  for (const ScriptCommand& command : commands) {
    // Commands left over after the game has ended are dropped, and the status is still 0.
    if (runner.finished()) break;
    if (!RunOne(runner, command, name, err)) return kBadInput;
  }
  return 0;
}
}  // namespace

int HeadlessRun::Run(const CommandLine& options, const std::filesystem::path& assetDir, std::istream& standardInput,
                     std::ostream& out, std::ostream& err) {
  const bool fromStandardInput = options.script && *options.script == "-";
  std::vector<ScriptCommand> commands;
  if (options.script && !fromStandardInput) {
    const std::string shown = PrintableText(*options.script);
    std::error_code problem;
    if (std::filesystem::is_directory(*options.script, problem)) {
      err << "grillory: the script '" << shown << "' is a directory, not a file\n";
      return kBadInput;
    }
    std::ifstream file(*options.script);
    if (!file) {
      err << "grillory: cannot read the script '" << shown << "'\n";
      return kBadInput;
    }
    if (!ParseAll(file, *options.script, commands, err)) return kBadInput;
    if (file.bad()) {
      err << "grillory: cannot read the script '" << shown << "' to its end\n";
      return kBadInput;
    }
  }

  HeadlessBackend backend({options.width, options.height}, options.fps);
  // Headless runs make no sound; they keep what was played, and dumps list it.
  AudioRecorder heard;
  Application application(backend);
  std::vector<std::string> errors;
  ApplicationSettings settings{
      assetDir, options.DataDirectory(), options.scene, options.seed.value_or(1), options.overrides, &heard};
  if (!application.Start(settings, errors)) {
    for (const std::string& error : errors) err << "grillory: " << PrintableText(error) << "\n";
    return kBadInput;
  }

  ScriptRunner runner(application, backend, out, &heard);
  int status = 0;
  if (options.frames) runner.RunFrames(*options.frames);
  else if (fromStandardInput) status = RunInteractive(runner, standardInput, err);
  else status = RunFile(runner, commands, *options.script, err);
  application.Shutdown();
  // The run ended with changes it could not save: a failure, unless the run failed already.
  return status == 0 && application.lostChanges() ? kChangesLost : status;
}
