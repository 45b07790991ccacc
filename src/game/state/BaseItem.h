// One entry of an item catalog (an ingredient or an add-on) and its lock state, which
// lives in the preference store under "<id>_<itemName>" as "True" (locked) or "False".
#pragma once

#include <string>

#include "game/state/SavedProgress.h"

enum class CurrencyType { Default = 0, XP = 1, Coins = 2, Gems = 3 };

class BaseItem {
 public:
  std::string id;        // the key in its catalog: "1", "2", ...
  std::string itemName;  // the catalog's kind: "grillory_item" or "grillory_adon"
  CurrencyType currencyType = CurrencyType::Default;
  float price = 0;

  BaseItem() = default;
  // Sets the fields, then applies `locked` by the write rule of SetLocked.
  BaseItem(std::string id, std::string itemName, CurrencyType currencyType, float price, bool locked);

  // Locked exactly when the stored text is "True"; an absent key reads locked.
  bool isLocked() const;
  // NOTE: an unlocked entry is never locked again: writing true only creates or keeps a
  // "True", it never overwrites another stored value.
  void SetLocked(bool locked);

  std::string StoreKey() const { return SavedProgress::LockKey(id, itemName); }
};
