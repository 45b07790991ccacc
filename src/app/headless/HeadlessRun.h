// A headless run from the command line: the real game on the headless backend, driven by a
// script file, by commands arriving on standard input, by a number of frames, or on until
// the game quits.
#pragma once

#include <filesystem>
#include <istream>
#include <ostream>

struct CommandLine;

class HeadlessRun {
 public:
  // Returns the exit status: 0 done, 2 a scene that cannot be built or a bad script line
  // (the message goes to `err`, naming the file and line).
  static int Run(const CommandLine& options, const std::filesystem::path& assetDir, std::istream& standardInput,
                 std::ostream& out, std::ostream& err);
};
