// The lock rule of catalog entries.
#include "game/state/BaseItem.h"

#include <utility>

#include "platform/PlayerPrefs.h"

namespace {
// Keeps the lock state in the preference store alone, with no copy in the object, so two objects
// with the same id and itemName share one state.
const char* const lockedText = "True";
const char* const unlockedText = "False";
}  // namespace

BaseItem::BaseItem(std::string entryId, std::string kind, CurrencyType currency, float entryPrice, bool locked)
    : id(std::move(entryId)), itemName(std::move(kind)), currencyType(currency), price(entryPrice) {
  SetLocked(locked);
}

bool BaseItem::isLocked() const { return PlayerPrefs::GetString(StoreKey(), lockedText) == lockedText; }

void BaseItem::SetLocked(bool locked) {
  if (!locked) {
    PlayerPrefs::SetString(StoreKey(), unlockedText);
    return;
  }
  // An absent key reads as "True" and gets written; a stored "False" fails the test, so an earlier
  // unlock survives.
  if (PlayerPrefs::GetString(StoreKey(), lockedText) == lockedText) PlayerPrefs::SetString(StoreKey(), lockedText);
}
