// The arguments of one cross-promotion download: the game, its position in the service's
// list of promoted games, the placement and whether the promotion stays up when hidden.
#pragma once

#include <utility>

#include "adlib/CrossPromoAdType.h"
#include "adlib/CrossPromoGame.h"

struct Param {
  Param(CrossPromoGame game, int index, CrossPromoAdType crossPromoAdType, bool isConsistent)
      : game(std::move(game)), index(index), crossPromoAdType(crossPromoAdType), isConsistent(isConsistent) {}

  CrossPromoGame game;
  int index;
  CrossPromoAdType crossPromoAdType;
  bool isConsistent;
};
