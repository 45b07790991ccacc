// Holds the callback run after a share intent reports back; one instance for the run,
// attached to no scene node.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/scene/Behaviour.h"

enum class SocialPlatformEnum { FACEBOOK = 0, TWITTER = 1, INSTAGRAM = 2, WATSAPP = 3, EMAIL = 4 };

class SocialSharing : public Behaviour {
  GRILLORY_BEHAVIOUR(SocialSharing)
 public:
  static SocialSharing* Instance();

  std::function<void()> socialSharingSuccessCallback;

  // Logs the report through the library's logger, then runs the callback when one is set.
  void HandleOnShareIntentCallback(bool status, const std::string& package);

 private:
  static inline std::unique_ptr<SocialSharing> instance;
};
