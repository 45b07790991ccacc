// Building the two catalogs: keys in numeric order, default lock states written to the
// store, and unlocks stored earlier kept.
#include "game/state/DataProvider.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/state/GameStateFixture.h"

namespace {

using DataProviderTest = GameStateFixture;

// Builds both catalogs against one preference file and compares the returned entries as well as
// the text that building them leaves behind. Keys() lists a catalog in iteration order, so one
// comparison covers content and order. One test starts from an empty store; the other seeds two
// entries, which has to happen before the catalogs are built.
std::vector<std::string> Keys(const ItemCatalog& catalog) {
  std::vector<std::string> keys;
  for (const auto& [key, item] : catalog) keys.push_back(key);
  return keys;
}

}  // namespace

TEST_F(DataProviderTest, FreshStoreGetsTheDefaultLockStates) {
  const ItemCatalog items = DataProvider::GetGrillory_ItemsData();
  const ItemCatalog adons = DataProvider::GetGrillory_AdonsData();

  // Plain text order would put "10" straight after "1"; expecting it last catches a fall back to
  // string comparison.
  EXPECT_EQ(Keys(items), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
  EXPECT_EQ(Keys(adons), (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
  for (const auto& [key, item] : items) {
    EXPECT_EQ(item->id, key);
    EXPECT_EQ(item->itemName, "grillory_item");
    EXPECT_EQ(item->currencyType, CurrencyType::Default);
    EXPECT_EQ(item->price, 0.0f);
    // Key "3" expects "False" and key "4" expects "True".
    EXPECT_EQ(PlayerPrefs::GetString(key + "_grillory_item"), std::stoi(key) <= 3 ? "False" : "True") << key;
  }
  for (const auto& [key, item] : adons) {
    EXPECT_EQ(item->itemName, "grillory_adon");
    EXPECT_EQ(PlayerPrefs::GetString(key + "_grillory_adon"), "True") << key;
  }
  // Ten items and six add-ons with one key each, so building the catalogs stores nothing else.
  EXPECT_EQ(store.List().size(), 16u);
}

TEST_F(DataProviderTest, RebuildingKeepsEarlierUnlocksAndForeignValues) {
  PlayerPrefs::SetString("5_grillory_item", "False");
  // Text that is neither "True" nor "False" survives the locked default and reads as unlocked.
  PlayerPrefs::SetString("3_grillory_adon", "unlocked");

  const ItemCatalog items = DataProvider::GetGrillory_ItemsData();
  const ItemCatalog adons = DataProvider::GetGrillory_AdonsData();

  EXPECT_EQ(PlayerPrefs::GetString("5_grillory_item"), "False");
  EXPECT_FALSE(items.Find("5")->isLocked());
  EXPECT_EQ(PlayerPrefs::GetString("3_grillory_adon"), "unlocked");
  EXPECT_FALSE(adons.Find("3")->isLocked());
  EXPECT_TRUE(items.Find("6")->isLocked());
  EXPECT_EQ(items.Find("11"), nullptr);
}
