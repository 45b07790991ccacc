// The base of every ad network adapter. The service knows the networks only through these
// operations; an adapter overrides what its network supports, and the base answers "idle"
// (nothing requested, nothing loaded) and ignores every request.
#pragma once

#include "platform/scene/Behaviour.h"

class BasicAdNetwork : public Behaviour {
  GRILLORY_BEHAVIOUR(BasicAdNetwork)
 public:
  // Asks the network to load one interstitial; ignored while one is outstanding. The
  // outcome comes back later through the service.
  virtual void RequestInterstitial() {}
  // Shows the loaded interstitial and clears both interstitial flags.
  virtual void ShowInterstitialAd() {}
  // True from a request until its outcome.
  virtual bool IsInterstitialRequested() { return false; }
  // True from a successful load until the advert is shown.
  virtual bool IsInterstitialLoaded() { return false; }
};
