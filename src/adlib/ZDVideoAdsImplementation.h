// The adapter of the video-ad network, named "ZDVideoAds" in the studio's configuration;
// it shows interstitials and rewarded videos. Until the network is driven it behaves as
// the base: idle, every request ignored.
#pragma once

#include "adlib/BasicAdNetwork.h"

class ZDVideoAdsImplementation : public BasicAdNetwork {
  GRILLORY_BEHAVIOUR(ZDVideoAdsImplementation)
};
