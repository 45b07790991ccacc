// The lock rule of a catalog entry against the stored text: an unlock is never undone,
// and a stored value other than "True" or "False" is never overwritten by a locked default.
#include "game/state/BaseItem.h"

#include <gtest/gtest.h>

#include <optional>

#include "game/state/GameStateFixture.h"

namespace {

using BaseItemTest = GameStateFixture;

// Writes lock states through real preference text and checks the outcome twice, as the raw string
// and as isLocked(). A row gives the text stored beforehand, the requested state and both results,
// and the loop empties the preferences first so that no row sees its predecessor's value. Two
// further tests cover a read with no stored key and the constructor, whose lock argument obeys the
// same rule.
struct LockCase {
  std::optional<std::string> stored;  // nullopt: key absent
  bool write;
  std::string storedAfter;
  bool lockedAfter;
};

}  // namespace

TEST_F(BaseItemTest, WritesFollowTheLockRule) {
  // Only the exact text "True" reads as locked, so "maybe" and lower-case "true" survive a locked
  // write and still read as unlocked. An unlocking write replaces even "maybe" with "False".
  const LockCase cases[] = {
      {std::nullopt, true, "True", true}, {std::nullopt, false, "False", false}, {"True", true, "True", true},
      {"True", false, "False", false},    {"False", true, "False", false},       {"False", false, "False", false},
      {"maybe", true, "maybe", false},    {"true", true, "true", false},         {"", true, "", false},
      {"maybe", false, "False", false},
  };
  for (const LockCase& c : cases) {
    SCOPED_TRACE(c.stored.value_or("(absent)") + (c.write ? " <- locked" : " <- unlocked"));
    PlayerPrefs::DeleteAll();
    BaseItem item;
    item.id = "4";
    item.itemName = "grillory_item";
    // The key is spelled out by hand, so a change in how the item builds it shows up here.
    if (c.stored) PlayerPrefs::SetString("4_grillory_item", *c.stored);

    item.SetLocked(c.write);

    EXPECT_EQ(PlayerPrefs::GetString("4_grillory_item", "(absent)"), c.storedAfter);
    EXPECT_EQ(item.isLocked(), c.lockedAfter);
  }
}

TEST_F(BaseItemTest, ReadingAnAbsentKeyIsLockedAndStoresNothing) {
  BaseItem item;
  item.id = "2";
  item.itemName = "grillory_adon";
  EXPECT_TRUE(item.isLocked());
  EXPECT_FALSE(PlayerPrefs::HasKey("2_grillory_adon"));
}

TEST_F(BaseItemTest, ConstructorSetsFieldsThenAppliesTheLockRule) {
  // Must be stored before construction: with the key absent, the constructor's locked argument
  // would store "True".
  PlayerPrefs::SetString("6_grillory_adon", "False");
  const BaseItem item("6", "grillory_adon", CurrencyType::Coins, 2.5f, true);
  EXPECT_EQ(item.id, "6");
  EXPECT_EQ(item.itemName, "grillory_adon");
  EXPECT_EQ(item.currencyType, CurrencyType::Coins);
  EXPECT_FLOAT_EQ(item.price, 2.5f);
  EXPECT_EQ(item.StoreKey(), "6_grillory_adon");
  EXPECT_FALSE(item.isLocked()) << "the earlier unlock is kept";
}
