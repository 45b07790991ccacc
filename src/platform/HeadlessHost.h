// The platform services of a run with no application around it (the tests): a quit does
// nothing, an address is only logged, a file stays where it was saved, and the platform is
// "Headless".
#pragma once

#include <string>

#include "platform/ApplicationServices.h"
#include "platform/Log.h"

class HeadlessHost final : public ApplicationServices::Host {
 public:
  void Quit() override {}
  void OpenURL(const std::string& url) override { Log::Info("OpenURL " + url); }
  std::string PlatformName() const override { return "Headless"; }
  void OfferFile(const std::string&, const std::string&) override {}
  void UseBackKey(bool) override {}
};
