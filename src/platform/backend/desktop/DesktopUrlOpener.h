// Opening a web or store address on a Linux desktop: the system's `xdg-open` gets the
// address as its one argument, started directly (never through a shell), so no character
// of the address can change what runs. Desktop backends call it from Backend::OpenURL.
#pragma once

#include <string>

class DesktopUrlOpener {
 public:
  // Starts `opener` (found on PATH) with `url`; false with `error` set when the address is
  // refused or the program cannot be started. Does not wait for the program.
  static bool Open(const std::string& url, std::string& error, const std::string& opener = "xdg-open");
};
