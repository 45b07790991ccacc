// Fuzzes script lines: every line of the input parses into a command or a reason, and a
// parsed command keeps to the ranges the runner relies on.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "app/headless/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::string text;
  for (int line = 1; std::getline(in, text); ++line) {
    ScriptCommand command;
    std::string error;
    if (!Script::ParseLine(text, line, command, error)) {
      if (error.empty()) std::abort();
      continue;
    }
    if (command.kind == ScriptCommand::Kind::Wait && !(command.seconds >= 0 && command.seconds <= 86400)) std::abort();
  }
  return 0;
}
