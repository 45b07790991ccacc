// The game manager: creation steps, stored progress with default-writing reads, the unlock
// order, the duplicate brought by a later scene, the mended difficulty rule, the default
// career settings, and pausing.
#include "game/state/GameManager.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "game/state/GameStateFixture.h"
#include "platform/time/Time.h"

namespace {

using GameManagerTest = GameStateFixture;

// Checks the manager against a real preference store: what creation builds, what reads and writes
// leave stored, and how a single instance is kept across scene loads. The stored day count drives
// the difficulty level, and the unlock order points into the same catalog objects the game uses.
// Later tests combine these tables, walking a whole default career to show that unlocks and
// difficulty fit together. Most tests create the manager first, but those about stored values at
// creation or the accessor depend on a different order.
struct Property {
  const char* key;
  int defaultValue;
  // Pointers to the getter and setter let one loop put each property through the same checks.
  int (GameManager::*read)() const;
  void (GameManager::*write)(int);
};

const Property properties[] = {
    {"CurrentMonth", 1, &GameManager::CurrentMonth, &GameManager::SetCurrentMonth},
    {"CurrentDayIndex", 1, &GameManager::CurrentDayIndex, &GameManager::SetCurrentDayIndex},
    {"TotalDaysCount", 1, &GameManager::TotalDaysCount, &GameManager::SetTotalDaysCount},
    {"CareerModeTarget", 30, &GameManager::CareerModeTarget, &GameManager::SetCareerModeTarget},
    {"CareerModeTimer", 60, &GameManager::CareerModeTimer, &GameManager::SetCareerModeTimer},
    {"UnlockItemIndex", 0, &GameManager::UnlockItemIndex, &GameManager::SetUnlockItemIndex},
    {"TimerModeTarget", 50, &GameManager::TimerModeTarget, &GameManager::SetTimerModeTarget},
    {"TimerModeTimer", 40, &GameManager::TimerModeTimer, &GameManager::SetTimerModeTimer},
    {"TimerModeWins", 0, &GameManager::TimerModeWins, &GameManager::SetTimerModeWins},
};

// The picture number of a catalog entry: ingredient k is item k + 2, add-on k item k + 12.
int ItemNumber(const BaseItem& item) { return std::stoi(item.id) + (item.itemName == "grillory_adon" ? 12 : 2); }

}  // namespace

TEST_F(GameManagerTest, CreationOnAFreshInstallBuildsTheTablesAtTrainingLevel) {
  GameManager* manager = AddManager();

  EXPECT_EQ(PlayerPrefs::GetInt("TotalDaysCount", -1), 1) << "the first read stores the default";
  EXPECT_EQ(manager->currDifficultyLevel, DifficultyLevel::Training);
  EXPECT_EQ(manager->grillory_itemsList.size(), 10u);
  EXPECT_EQ(manager->grillory_adonsList.size(), 6u);
  EXPECT_EQ(manager->levelDifficultySets, (std::map<DifficultyLevel, int>{{DifficultyLevel::Training, 4},
                                                                          {DifficultyLevel::BeginnerLevel, 11},
                                                                          {DifficultyLevel::MidLevel, 16},
                                                                          {DifficultyLevel::AdvancedLevel, 19}}));
  // February has 28 days with no leap year, which the calendar's step into March relies on.
  EXPECT_EQ(manager->daysInMonths, (std::vector<int>{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31}));
  EXPECT_EQ(GameManager::Instance(), manager);
  EXPECT_FALSE(manager->isSoundPaused);
}

TEST_F(GameManagerTest, ReadsStoreTheirDefaultAndWritesAreKept) {
  GameManager* manager = AddManager();
  // Creating the manager already reads the day count and so stores it. Without clearing, the check
  // that no key exists yet would fail.
  PlayerPrefs::DeleteAll();
  for (const Property& property : properties) {
    SCOPED_TRACE(property.key);
    ASSERT_FALSE(PlayerPrefs::HasKey(property.key));
    EXPECT_EQ((manager->*property.read)(), property.defaultValue);
    EXPECT_EQ(PlayerPrefs::GetInt(property.key, -1), property.defaultValue);

    (manager->*property.write)(property.defaultValue + 7);
    // The written value differs from the default, for example 37 against 30, so a read that falls
    // back to the default is noticed.
    EXPECT_EQ(PlayerPrefs::GetInt(property.key, -1), property.defaultValue + 7);
    EXPECT_EQ((manager->*property.read)(), property.defaultValue + 7);
  }
}

TEST_F(GameManagerTest, ProgressOutlivesTheProcess) {
  AddManager()->SetCareerModeTarget(44);
  // The manager goes before the store it writes to is taken away. The value is then read through a
  // second store on the same file, which shows it reached the disk.
  scene.reset();
  PlayerPrefs::Install(nullptr);

  SqlitePreferenceStore reopened(directory.Path() / "prefs.db");
  EXPECT_EQ(reopened.GetInt("CareerModeTarget", -1), 44);
}

TEST_F(GameManagerTest, FirstSessionPlayedReadsWithoutStoring) {
  GameManager* manager = AddManager();
  EXPECT_FALSE(manager->firstSessionPlayed());
  EXPECT_FALSE(PlayerPrefs::HasKey("FirstSessionPlayed"));
  manager->SetFirstSessionPlayed(true);
  EXPECT_EQ(PlayerPrefs::GetInt("FirstSessionPlayed"), 1);
  EXPECT_TRUE(manager->firstSessionPlayed());
  manager->SetFirstSessionPlayed(false);
  // With -1 as the fallback, a result of 0 shows that false is stored as a value and the key is
  // not just removed.
  EXPECT_EQ(PlayerPrefs::GetInt("FirstSessionPlayed", -1), 0);
}

TEST_F(GameManagerTest, UnlockOrderHoldsTheCatalogObjectsThatStartLocked) {
  GameManager* manager = AddManager();

  // Thirteen distinct keys running from 0 to 12 leave no gap, so an index can count upwards
  // through the order.
  ASSERT_EQ(manager->itemsToUnlock.size(), 13u);
  EXPECT_EQ(manager->itemsToUnlock.begin()->first, 0);
  EXPECT_EQ(manager->itemsToUnlock.rbegin()->first, 12);
  EXPECT_EQ(manager->itemsToUnlock.at(0), manager->grillory_adonsList.Find("1")) << "the same object, not a copy";

  // Ids repeat between ingredients and add-ons, so an item is identified by its name and id
  // together.
  std::set<std::pair<std::string, std::string>> unlockable, lockedAtStart;
  for (const auto& [index, item] : manager->itemsToUnlock) unlockable.emplace(item->itemName, item->id);
  for (const ItemCatalog* catalog : {&manager->grillory_itemsList, &manager->grillory_adonsList})
    for (const auto& [key, item] : *catalog)
      if (item->isLocked()) lockedAtStart.emplace(item->itemName, item->id);
  // Equality works in both directions: no locked item is left without an unlock entry, and no
  // entry is spent on an item that starts open.
  EXPECT_EQ(unlockable, lockedAtStart);
}

TEST_F(GameManagerTest, ASecondManagerFromALaterSceneLeavesTheFirstIntact) {
  GameManager* first = AddManager();
  // These values are set away from a fresh manager's state, so the later one overwriting them
  // would show.
  first->isNewItemUnlocked = true;
  first->numOfTrays = 3;
  first->gameMode = GameMode::TimerMode;
  first->isSoundPaused = true;
  Ref<GameManager> firstRef(first);

  scene->UnloadAllButPersistent();
  ASSERT_TRUE(firstRef) << "the first manager survives the scene load";
  scene->BeginLoad();
  Node* laterNode = scene->CreateNode("GameManager");
  laterNode->tag = "GameManager";
  Ref<GameManager> later(laterNode->AddComponent<GameManager>());
  scene->EndLoad();
  scene->Frame(0.016f);
  // Cleared after the duplicate is gone, so the warning count at the end covers just the accessor
  // calls that follow.
  log.Clear();

  EXPECT_FALSE(later) << "the duplicate is destroyed at the end of the frame";
  ASSERT_TRUE(firstRef);
  EXPECT_TRUE(first->isNewItemUnlocked);
  EXPECT_EQ(first->numOfTrays, 3);
  EXPECT_EQ(first->gameMode, GameMode::TimerMode);
  // Unlike the other fields, the sound pause does not carry over: it was true before the later
  // scene arrived.
  EXPECT_FALSE(first->isSoundPaused);
  EXPECT_EQ(GameManager::Instance(), first) << "destroying the duplicate did not end the accessor";
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(GameManagerTest, DestroyingTheLastManagerEndsTheAccessor) {
  GameManager* manager = AddManager();
  scene->DestroyImmediate(&manager->node());
  // After a destroyed manager the accessor gives null and does not build a replacement, unlike the
  // case below where none ever existed.
  EXPECT_EQ(GameManager::Instance(), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "[Singleton] Instance 'GameManager' already destroyed"));
}

TEST_F(GameManagerTest, InstanceWithoutAManagerCreatesOneThatWakesBound) {
  GameManager* manager = GameManager::Instance();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->node().name, "(singleton) GameManager");
  EXPECT_EQ(manager->itemsToUnlock.size(), 13u) << "its creation steps ran";
  EXPECT_EQ(GameManager::Instance(), manager);
}

TEST_F(GameManagerTest, DifficultyTestsTheHighestThresholdFirst) {
  GameManager* manager = AddManager();
  manager->trainingdays = 3;
  manager->beginnerDays = 10;
  manager->midLevelDays = 20;
  // Each threshold is the last day of its level, so both sides are tried: 3 is still training, 4
  // is beginner. Day 25 exceeds all three thresholds, and testing the lowest first would wrongly
  // give the beginner level.
  const std::pair<int, DifficultyLevel> cases[] = {
      {1, DifficultyLevel::Training},       {3, DifficultyLevel::Training},       {4, DifficultyLevel::BeginnerLevel},
      {10, DifficultyLevel::BeginnerLevel}, {11, DifficultyLevel::MidLevel},      {20, DifficultyLevel::MidLevel},
      {21, DifficultyLevel::AdvancedLevel}, {25, DifficultyLevel::AdvancedLevel},
  };
  for (const auto& [totalDays, level] : cases) {
    manager->SetTotalDaysCount(totalDays);
    manager->UpdateDifficultyLevel();
    EXPECT_EQ(manager->currDifficultyLevel, level) << "TotalDaysCount " << totalDays;
  }
}

TEST_F(GameManagerTest, CreationReadsTheStoredDayCount) {
  // Stored before the manager exists, since the level is worked out during creation.
  PlayerPrefs::SetInt("TotalDaysCount", 40);
  EXPECT_EQ(AddManager()->currDifficultyLevel, DifficultyLevel::AdvancedLevel);
}

TEST_F(GameManagerTest, UnlockTablesNameThePictureOfEachUnlockEntry) {
  GameManager* manager = AddManager();
  // These sizes guard the indexing in the loop: the unlock order ends at 12, and the other two
  // lists need an element for each unlock day.
  ASSERT_LE(manager->numOfDaysToUnlockItems.size(), 13u);
  ASSERT_GE(manager->itemsToUnlockIndex.size(), manager->numOfDaysToUnlockItems.size());
  ASSERT_GE(manager->itemsNames.size(), manager->numOfDaysToUnlockItems.size());
  // Entry 0 is add-on 1, so its picture number has to be 1 + 12 = 13.
  for (std::size_t i = 0; i < manager->numOfDaysToUnlockItems.size(); ++i)
    EXPECT_EQ(manager->itemsToUnlockIndex[i], ItemNumber(*manager->itemsToUnlock.at(static_cast<int>(i))))
        << "unlock entry " << i << " (" << manager->itemsNames[i] << ")";
}

// Plays the default career as the score board advances it after each won day: the day
// count grows, the level is recomputed, then at most one item unlocks.
TEST_F(GameManagerTest, DefaultCareerUnlocksTwoAddOnsBeforeLayoutsWithAddOnSlots) {
  GameManager* manager = AddManager();
  const std::vector<int>& unlockDays = manager->numOfDaysToUnlockItems;
  std::size_t unlocked = 0;
  int addOnsUnlocked = 0;
  DifficultyLevel level = manager->DifficultyForDays(1);
  ASSERT_EQ(level, DifficultyLevel::Training);

  // The count starts at 1, so the first won day makes it 2.
  for (int totalDays = 2; totalDays <= 60; ++totalDays) {
    const DifficultyLevel next = manager->DifficultyForDays(totalDays);
    // The level may stay or rise by one, but neither fall back nor skip a level.
    ASSERT_GE(static_cast<int>(next), static_cast<int>(level)) << "day " << totalDays;
    ASSERT_LE(static_cast<int>(next), static_cast<int>(level) + 1) << "one level at a time, day " << totalDays;
    // The comparison is strict: an entry of 5 unlocks when the count reaches 6. One check per day
    // means two items due together unlock on successive days.
    if (unlocked < unlockDays.size() && unlockDays[unlocked] < totalDays)
      addOnsUnlocked += manager->itemsToUnlock.at(static_cast<int>(unlocked++))->itemName == "grillory_adon";
    // Runs after the day's unlock, so an add-on gained on the very day training ends still counts.
    if (level == DifficultyLevel::Training && next != DifficultyLevel::Training) {
      EXPECT_GE(addOnsUnlocked, 2) << "when the first layouts with add-on slots can be drawn (day " << totalDays << ")";
    }
    level = next;
  }
  EXPECT_EQ(level, DifficultyLevel::AdvancedLevel);
  EXPECT_EQ(unlocked, 13u) << "every item unlocks within the first 60 days";
}

TEST_F(GameManagerTest, PauseFreezesTheClockAndUnPauseRestoresIt) {
  GameManager* manager = AddManager();
  manager->PauseGame();
  EXPECT_TRUE(manager->isPaused);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  // The time scale is shared by the whole process, so this also leaves the clock running after the
  // test.
  manager->UnPauseGame();
  EXPECT_FALSE(manager->isPaused);
  EXPECT_EQ(Time::timeScale(), 1.0f);
}
