// The share callback holder's instance and its report.
#include "helpers/SocialSharing.h"

#include "adlib/ZD.h"
#include "platform/Log.h"
#include "platform/scene/Reflect.h"

// Creates the one callback holder at the first request and owns it from then on. The callback
// should be set before a share reports back, since a report without one only leaves a warning.
GRILLORY_REGISTER(SocialSharing, Behaviour) {}

SocialSharing* SocialSharing::Instance() {
  if (!instance) instance = std::make_unique<SocialSharing>();
  return instance.get();
}

void SocialSharing::HandleOnShareIntentCallback(bool status, const std::string& package) {
  ZD::Log(std::string("CallBack , [HandleOnShareIntentCallback] ") + (status ? "True" : "False") + " " + package);
  if (socialSharingSuccessCallback) socialSharingSuccessCallback();
  else Log::Warning("SocialSharing: no success callback is set");
}
