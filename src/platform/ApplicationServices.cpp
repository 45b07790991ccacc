// Forwarding to the installed host.
#include "platform/ApplicationServices.h"

#include "platform/Log.h"

namespace {
ApplicationServices::Host* host = nullptr;
}  // namespace

void ApplicationServices::Quit() {
  if (host) host->Quit();
}

void ApplicationServices::OpenURL(const std::string& url) {
  if (host) host->OpenURL(url);
  else Log::Info("OpenURL " + url);
}

std::string ApplicationServices::platform() { return host ? host->PlatformName() : "Headless"; }

void ApplicationServices::UseBackKey(bool used) {
  if (host) host->UseBackKey(used);
}

void ApplicationServices::Install(Host* newHost) { host = newHost; }
