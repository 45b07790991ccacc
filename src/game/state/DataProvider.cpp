// The catalog contents.
#include "game/state/DataProvider.h"

#include <memory>
#include <string>

#include "game/state/SavedProgress.h"

namespace {
// Fills each catalog with entries numbered from 1 and decides which of them start open.
constexpr int unlockedIngredients = 3;

ItemCatalog Build(const SavedProgress::SavedCatalog& saved, int unlockedCount) {
  ItemCatalog catalog;
  for (int number = 1; number <= saved.entries; ++number) {
    const std::string key = std::to_string(number);
    // With 3 unlocked, entries 1 to 3 pass false for locked and 4 onward pass true; with 0, all of
    // them pass true.
    catalog.Add(key, std::make_shared<BaseItem>(key, saved.kind, CurrencyType::Default, 0.0f, number > unlockedCount));
  }
  return catalog;
}
}  // namespace

ItemCatalog DataProvider::GetGrillory_ItemsData() { return Build(SavedProgress::Ingredients, unlockedIngredients); }

ItemCatalog DataProvider::GetGrillory_AdonsData() { return Build(SavedProgress::Adons, 0); }
