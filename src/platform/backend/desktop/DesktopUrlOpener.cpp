// posix_spawnp of the URL opener and reaping it off the main thread.
#include "platform/backend/desktop/DesktopUrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>
#include <vector>

extern char** environ;

bool DesktopUrlOpener::Open(const std::string& url, std::string& error, const std::string& opener) {
  // An address starting with '-' would reach the opener as an option instead of an address.
  if (url.empty() || url.front() == '-') {
    error = "refused to open '" + url + "': not an address";
    return false;
  }
  std::vector<char*> argv = {const_cast<char*>(opener.c_str()), const_cast<char*>(url.c_str()), nullptr};
  pid_t child = 0;
  if (const int status = posix_spawnp(&child, opener.c_str(), nullptr, nullptr, argv.data(), environ); status != 0) {
    error = "cannot start " + opener + " for '" + url + "': " + std::strerror(status);
    return false;
  }
  // The opener may take a moment (it hands over to a browser); reap it without blocking the frame.
  std::thread([child] { waitpid(child, nullptr, 0); }).detach();
  return true;
}
