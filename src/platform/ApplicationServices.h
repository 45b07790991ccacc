// What game code asks of the running program: ending the process (the back key at the
// bottom of the stack), opening an address (store links), offering a saved file, which
// platform this is, and whether the game has a use for the back key now (a screen to go back
// to). The run's service root installs the application as the host; with none installed each
// call is an error (tests install a HeadlessHost).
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
    virtual void OfferFile(const std::string& path, const std::string& type) = 0;
    virtual void UseBackKey(bool used) = 0;
  };

  // Ends the run after the current frame; every stored value is already written. A web page
  // cannot close itself: there the game stays as it is.
  static void Quit();
  // Hands the address, as one argument, to the system's handler; a failure is logged.
  static void OpenURL(const std::string& url);
  // "LinuxPlayer" on the desktop, "Headless" in scripted runs and tests.
  static std::string platform();
  // Offers a saved file to the player (to share or download) where the device can; the
  // desktop leaves it where it was saved.
  static void OfferFile(const std::string& path, const std::string& type);
  // Whether the back key has something to do in the game now. A web page keeps the browser's
  // back for the game only while it does, so that at the first screen the browser's back
  // leaves the page as on any site; elsewhere the back key always reaches the game.
  static void UseBackKey(bool used);

  // Null removes the host.
  static void Install(Host* host);
};
