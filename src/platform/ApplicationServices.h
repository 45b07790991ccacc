// What game code asks of the running program: ending the process (the back key at the
// bottom of the stack), opening an address (store links) and which platform this is. The
// running application installs itself as the host; with none installed (unit tests) a quit
// does nothing and an address is only logged.
#pragma once

#include <string>

class ApplicationServices {
 public:
  class Host {
   public:
    virtual ~Host() = default;
    virtual void Quit() = 0;
    virtual void OpenURL(const std::string& url) = 0;
    virtual std::string PlatformName() const = 0;
  };

  // Ends the run after the current frame; every stored value is already written.
  static void Quit();
  // Hands the address, as one argument, to the system's handler; a failure is logged.
  static void OpenURL(const std::string& url);
  // "LinuxPlayer" on the desktop, "Headless" in scripted runs and tests.
  static std::string platform();

  // Null removes the host.
  static void Install(Host* host);
};
