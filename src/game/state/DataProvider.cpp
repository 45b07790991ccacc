// The catalog contents.
#include "game/state/DataProvider.h"

#include <memory>
#include <string>

namespace {
// Builds both catalogs through one helper, numbering entries from "1" and handing each its default
// lock state, which the BaseItem constructor applies to the store.
constexpr int ingredientCount = 10;
constexpr int unlockedIngredients = 3;
constexpr int addOnCount = 6;

ItemCatalog Build(const std::string& kind, int count, int unlockedCount) {
  ItemCatalog catalog;
  for (int number = 1; number <= count; ++number) {
    const std::string key = std::to_string(number);
    // With unlockedCount 3, "3" is passed as unlocked and "4" as locked; with 0 every entry is.
    catalog.Add(key, std::make_shared<BaseItem>(key, kind, CurrencyType::Default, 0.0f, number > unlockedCount));
  }
  return catalog;
}
}  // namespace

ItemCatalog DataProvider::GetGrillory_ItemsData() {
  return Build("grillory_item", ingredientCount, unlockedIngredients);
}

ItemCatalog DataProvider::GetGrillory_AdonsData() { return Build("grillory_adon", addOnCount, 0); }
