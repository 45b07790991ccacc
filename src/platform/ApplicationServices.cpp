// Forwarding to the installed host; none installed is an error.
#include "platform/ApplicationServices.h"

#include <stdexcept>

namespace {
// Shared by every call below and not owned: nothing here deletes it, so whoever installs a host
// keeps it alive until another pointer, or null, replaces it.
ApplicationServices::Host* host = nullptr;

ApplicationServices::Host& Current() {
  // Tested on each call, so one made before Install or after Install(nullptr) throws instead of
  // dereferencing null.
  if (!host) throw std::logic_error("no platform services are installed (no application host)");
  return *host;
}
}  // namespace

void ApplicationServices::Quit() { Current().Quit(); }

void ApplicationServices::OpenURL(const std::string& url) { Current().OpenURL(url); }

void ApplicationServices::OfferFile(const std::string& path, const std::string& type) {
  Current().OfferFile(path, type);
}

std::string ApplicationServices::platform() { return Current().PlatformName(); }

void ApplicationServices::UseBackKey(bool used) { Current().UseBackKey(used); }

void ApplicationServices::Install(Host* newHost) { host = newHost; }
