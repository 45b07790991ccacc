// Fuzzes the command line: the input is the arguments, separated by NUL bytes. Parsing
// accepts them or names the problem; what it accepts keeps to the options' ranges.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) args.emplace_back();
    else args.back() += static_cast<char>(data[i]);
  }
  CommandLine parsed;
  std::string error;
  if (!CommandLine::Parse(args, parsed, error)) {
    if (error.empty()) std::abort();
    return 0;
  }
  if (parsed.width < 1 || parsed.width > 8192 || parsed.height < 1 || parsed.height > 8192) std::abort();
  if (parsed.fps < 1 || parsed.fps > 1000) std::abort();
  if (parsed.frames && (*parsed.frames < 0 || *parsed.frames > 86400L * 1000)) std::abort();
  if (parsed.dataDir && (parsed.dataDir->empty() || (parsed.dataDir->size() > 1 && (*parsed.dataDir)[0] == '-')))
    std::abort();
  return 0;
}
