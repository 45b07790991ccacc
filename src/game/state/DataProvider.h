// Builds the two item catalogs. Building one applies each entry's default lock state to
// the preference store, which keeps any unlock stored earlier.
#pragma once

#include "game/state/ItemCatalog.h"

class DataProvider {
 public:
  DataProvider() = delete;

  // Ingredients "1" to "10" ("grillory_item"); "1" to "3" are unlocked from the start.
  static ItemCatalog GetGrillory_ItemsData();
  // Add-ons "1" to "6" ("grillory_adon"); all start locked.
  static ItemCatalog GetGrillory_AdonsData();
};
