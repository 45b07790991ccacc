// The item-unlocked screen on the shipped scene: it shows the entry unlocked last, clears the
// pending flag, celebrates, and continues into the career day; every unlock entry has a
// name and a picture.
#include "game/screens/NewItem.h"

#include <gtest/gtest.h>

#include "game/play/PlayFixture.h"
#include "platform/resources/Resources.h"

namespace {

// Open expects a game loaded by LoadGame. It pushes the panel, runs one step so that the screen
// has filled itself in, and dereferences the search result unchecked.
class NewItemTest : public PlayFixture {
 protected:
  NewItem& Open() {
    Navigation().PushPanel(GameState::ItemUnlocked);
    Step(1);
    return *scene->FindObjectOfType<NewItem>();
  }
};

TEST_F(NewItemTest, ShowsTheEntryUnlockedLastAndClearsTheFlag) {
  // The stored index counts unlocked items, so the entry shown is one less: 1 shows entry 0, 2
  // shows entry 1 and 13, the index at which every item is unlocked, shows entry 12.
  for (const int unlocked : {1, 2, 13}) {
    SCOPED_TRACE("UnlockItemIndex " + std::to_string(unlocked));
    NewRun();
    LoadGame({{"UnlockItemIndex", unlocked}});
    Manager().isNewItemUnlocked = true;
    // The sound is compared with the count taken before opening, so plays from earlier passes do
    // not matter.
    const int celebrations = Plays("celebration");
    const NewItem& screen = Open();
    const int entry = unlocked - 1;
    EXPECT_FALSE(Manager().isNewItemUnlocked);
    EXPECT_EQ(screen.itemNameLb->text, Manager().itemsNames[entry]);
    ASSERT_TRUE(screen.unlockedItem->mainTexture);
    // The picture is named by the number that itemsToUnlockIndex holds for the entry, not by the
    // entry's own position.
    EXPECT_EQ(screen.unlockedItem->mainTexture->name, std::to_string(Manager().itemsToUnlockIndex[entry]));
    EXPECT_EQ(screen.unlockedItem->width, screen.unlockedItem->mainTexture->width()) << "its own proportions";
    EXPECT_EQ(Plays("celebration"), celebrations + 1);
    EXPECT_TRUE(screen.confettiParticle->activeSelf());
  }
}

TEST_F(NewItemTest, TheFirstUnlockIsTheFriesAndEveryEntryHasANameAndAPicture) {
  LoadGame({{"UnlockItemIndex", 1}});
  EXPECT_EQ(Open().itemNameLb->text, "Fries");
  const GameManager& manager = Manager();
  // The names, picture numbers and day counts are parallel lists read with one index. Their sizes
  // are asserted before the loop, since a shorter picture list would be read past its end.
  ASSERT_EQ(manager.itemsNames.size(), manager.numOfDaysToUnlockItems.size());
  ASSERT_EQ(manager.itemsToUnlockIndex.size(), manager.numOfDaysToUnlockItems.size());
  for (std::size_t i = 0; i < manager.itemsNames.size(); ++i) {
    EXPECT_FALSE(manager.itemsNames[i].empty()) << i;
    EXPECT_TRUE(Resources::LoadTexture("items/" + std::to_string(manager.itemsToUnlockIndex[i]))) << i;
  }
}

TEST_F(NewItemTest, ContinueStartsTheDayAboveTheUnlockScreen) {
  LoadGame({{"UnlockItemIndex", 1}});
  Navigation().PushPanel(GameState::CalenderScene);
  Open();
  // The click goes straight to the collider, without a pointer position. Career mode is then
  // pushed on top of the unlock screen, which stays in the stack above the calendar.
  scene->FindPath("UIRoot/Camera/ItemUnlocked/ContinueBtn")->GetComponent<BoxCollider>()->Click();
  const std::vector<GameState> stack = {GameState::MainMenu, GameState::CalenderScene, GameState::ItemUnlocked,
                                        GameState::CareerMode};
  EXPECT_EQ(Navigation().navigationStack, stack);
  EXPECT_EQ(Plays("button_click"), 1);
}

TEST_F(NewItemTest, WithNothingUnlockedItSaysSoAndStillContinues) {
  LoadGame();
  // The flag is raised although no unlock index was loaded, so there is no entry to show. The
  // screen must log that, still lower the flag and play no celebration.
  Manager().isNewItemUnlocked = true;
  Open();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "no unlocked item to show"));
  EXPECT_FALSE(Manager().isNewItemUnlocked);
  EXPECT_EQ(Plays("celebration"), 0);
}

}  // namespace
