// The ad library's logger: every line of the library goes to the engine console in yellow
// colour mark-up under the "ZDINFO - " tag.
#pragma once

#include <string>

class ZD {
 public:
  // Writes `<color=yellow>ZDINFO - "text"</color>` to the console at information level.
  static void Log(const std::string& text);
};
