// The base of every ad network adapter. The service knows the networks only through these
// thirteen operations; an adapter overrides what its network supports, and the base
// answers "idle" (nothing requested, nothing loaded) and ignores every request.
//
// Contract: Request... loads one advert of that kind and is ignored while one is
// outstanding; the outcome comes back later through the service, passing the adapter.
// Is...Requested holds from a request until its outcome, Is...Loaded from a successful
// load until the show; Show... shows the loaded advert and clears both flags of its kind.
// Networks are told apart by their adapter type, never by instance.
#pragma once

#include "platform/scene/Behaviour.h"

class BasicAdNetwork : public Behaviour {
  GRILLORY_BEHAVIOUR(BasicAdNetwork)
 public:
  virtual void InitializeAdNetwork() {}
  // Banners go to the banner network only.
  virtual void RequestBanner() {}
  virtual void DestroyBanner() {}
  virtual void RequestInterstitial() {}
  virtual void RequestVideoAd() {}
  virtual void ShowInterstitialAd() {}
  virtual void ShowVideoAd() {}
  // NOTE: the library never calls the two forced shows.
  virtual void ShowForcedInterstitial() {}
  virtual void ShowForcedVideoAd() {}
  virtual bool IsInterstitialRequested() { return false; }
  virtual bool IsInterstitialLoaded() { return false; }
  virtual bool IsVideoAdRequested() { return false; }
  virtual bool IsVideoAdLoaded() { return false; }
};
