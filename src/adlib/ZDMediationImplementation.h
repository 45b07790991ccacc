// The adapter of the mediation network, named "ZDMediation" in the studio's configuration;
// it shows banners, interstitials and rewarded videos. Until the network is driven it
// behaves as the base: idle, every request ignored.
#pragma once

#include "adlib/BasicAdNetwork.h"

class ZDMediationImplementation : public BasicAdNetwork {
  GRILLORY_BEHAVIOUR(ZDMediationImplementation)
};
