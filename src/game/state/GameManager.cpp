// The game manager's creation steps, its tables, its stored progress and the difficulty rule.
#include "game/state/GameManager.h"

#include "adlib/ZDGame.h"
#include "game/state/DataProvider.h"
#include "platform/PlayerPrefs.h"
#include "platform/scene/Reflect.h"
#include "platform/time/Time.h"

// Prepares the game-wide state and keeps the stored progress within its ranges. Awake builds the
// catalogs, then the unlock table that points into them, then the fixed tables, and only then
// settles whether this manager stays; the difficulty comes last, from the stored day count. The
// progress properties go through ReadProgress and WriteProgress, while the pause flag and the time
// scale change together.
GRILLORY_REGISTER(GameManager, Behaviour) {
  type.Field("trainingdays", &GameManager::trainingdays);
  type.Field("beginnerDays", &GameManager::beginnerDays);
  type.Field("midLevelDays", &GameManager::midLevelDays);
  type.Field("advanceLevelDays", &GameManager::advanceLevelDays);
  type.Field("numOfDaysToUnlockItems", &GameManager::numOfDaysToUnlockItems);
  type.Field("itemsToUnlockIndex", &GameManager::itemsToUnlockIndex);
  type.Field("itemsNames", &GameManager::itemsNames);
  type.Field("player", &GameManager::player);
  type.Method("PauseGame", &GameManager::PauseGame);
  type.Method("UnPauseGame", &GameManager::UnPauseGame);
}

namespace {
const char* const managerTag = "GameManager";

enum class Catalog { Ingredients, AddOns };

struct UnlockStep {
  Catalog catalog;
  const char* key;
};

// Add-ons and fillings take turns, each catalog in ascending key order, so that the
// unlocked entries of a catalog always form its beginning.
constexpr UnlockStep unlockOrder[] = {
    {Catalog::AddOns, "1"},      {Catalog::Ingredients, "4"}, {Catalog::Ingredients, "5"}, {Catalog::AddOns, "2"},
    {Catalog::Ingredients, "6"}, {Catalog::Ingredients, "7"}, {Catalog::AddOns, "3"},      {Catalog::Ingredients, "8"},
    {Catalog::AddOns, "4"},      {Catalog::Ingredients, "9"}, {Catalog::AddOns, "5"},      {Catalog::Ingredients, "10"},
    {Catalog::AddOns, "6"},
};
}  // namespace

void GameManager::Awake() {
  GetData();
  BuildUnlockOrder();
  BuildTables();
  KeepOnlyFirstManager();
  // The player's sound choice of the last run is the library's stored "sound on" flag.
  if (GameManager* manager = Instance()) manager->isSoundPaused = !ZDGame::Instance().soundEnabled();
  UpdateDifficultyLevel();
}

void GameManager::OnDestroy() {
  // This node may still be found by its tag while it is being destroyed, so it is left out of the
  // test.
  for (Node* other : scene().FindAllWithTag(managerTag))
    if (other != &node()) return;
  applicationIsQuitting = true;
}

// Lock states live in the preference store, so rebuilt entries still show unlocks made through the
// old objects.
void GameManager::GetData() {
  grillory_itemsList = DataProvider::GetGrillory_ItemsData();
  grillory_adonsList = DataProvider::GetGrillory_AdonsData();
}

// The position in unlockOrder becomes the key, so it must stay in step with
// numOfDaysToUnlockItems, itemsToUnlockIndex and itemsNames: by default key 1 is ingredient "4",
// with day count 2 and the name "Tomato". A key its catalog lacks leaves a null entry, which
// ScoreBoard tests for before unlocking.
void GameManager::BuildUnlockOrder() {
  int index = 0;
  for (const UnlockStep& step : unlockOrder) {
    const ItemCatalog& catalog = step.catalog == Catalog::AddOns ? grillory_adonsList : grillory_itemsList;
    itemsToUnlock[index++] = catalog.Find(step.key);
  }
}

void GameManager::BuildTables() {
  levelDifficultySets = {{DifficultyLevel::Training, 4},
                         {DifficultyLevel::BeginnerLevel, 11},
                         {DifficultyLevel::MidLevel, 16},
                         {DifficultyLevel::AdvancedLevel, 19}};
  // January stands at index 0, so readers subtract one from the month; February has 28 days in
  // every year.
  daysInMonths = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
}

// A later scene's manager meets the first one here and leaves at the end of the frame.
void GameManager::KeepOnlyFirstManager() {
  // The count includes this manager's own tagged node, so fewer than two means it is alone.
  if (scene().FindAllWithTag(managerTag).size() < 2) scene().DontDestroyOnLoad(&node());
  else scene().Destroy(&node());
}

// The thresholds must ascend for this order of tests to work, and each day count still belongs to
// the lower level: with the defaults, 6 is Training, 7 BeginnerLevel, 15 MidLevel and 25
// AdvancedLevel.
DifficultyLevel GameManager::DifficultyForDays(int totalDays) const {
  if (totalDays > midLevelDays) return DifficultyLevel::AdvancedLevel;
  if (totalDays > beginnerDays) return DifficultyLevel::MidLevel;
  if (totalDays > trainingdays) return DifficultyLevel::BeginnerLevel;
  return DifficultyLevel::Training;
}

void GameManager::UpdateDifficultyLevel() { currDifficultyLevel = DifficultyForDays(TotalDaysCount()); }

void GameManager::PauseGame() {
  isPaused = true;
  Time::SetTimeScale(0);
}

// Sets the time scale to 1, whatever it was before the pause.
void GameManager::UnPauseGame() {
  isPaused = false;
  Time::SetTimeScale(1);
}

bool GameManager::firstSessionPlayed() const { return PlayerPrefs::GetInRange(SavedProgress::FirstSessionPlayed) != 0; }

void GameManager::SetFirstSessionPlayed(bool value) {
  PlayerPrefs::SetInt(SavedProgress::FirstSessionPlayed.key, value ? 1 : 0);
}

int GameManager::ReadProgress(const SavedInteger& saved) {
  if (!PlayerPrefs::HasKey(saved.key)) PlayerPrefs::SetInt(saved.key, saved.defaultValue);
  return PlayerPrefs::GetInRange(saved);
}

void GameManager::WriteProgress(const SavedInteger& saved, int value) {
  PlayerPrefs::SetInt(saved.key, saved.range.Clamp(value));
}
