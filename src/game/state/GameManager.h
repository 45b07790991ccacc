// The one game-wide state holder: the item catalogs and the tables built from them, the
// stored career and Timer progress (read and written through the properties below), the
// run-time state that screens and play modes hand to each other, and the pause and
// sound-off flags (the sound-off choice starts as the last run left it). Lives on a node
// tagged "GameManager" that survives scene loads; a manager brought by a later scene
// destroys itself.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/state/BaseItem.h"
#include "game/state/ItemCatalog.h"
#include "game/state/Player.h"
#include "game/state/SavedProgress.h"
#include "game/state/Singleton.h"
#include "platform/Object.h"

enum class GameMode { CareerMode = 0, TimerMode = 1, MakerMode = 2 };
enum class DifficultyLevel { Training = 0, BeginnerLevel = 1, MidLevel = 2, AdvancedLevel = 3 };

class GameManager : public Singleton<GameManager> {
  GRILLORY_BEHAVIOUR(GameManager)
 public:
  bool isNewItemUnlocked = false;
  bool isParticleShown = false;
  // Settings: the day counts after which the career moves to the next difficulty level.
  int trainingdays = 6;
  int beginnerDays = 14;
  int midLevelDays = 24;
  int advanceLevelDays = 36;  // nothing reads it: the day of the last unlock
  int numOfTrays = 0;
  int numOfburgers = 0;
  int numOfadons = 0;
  int currTargetTimerMode = 0;
  int currScoreTimerMode = 0;
  // Settings: entry i belongs to itemsToUnlock key i. The entry unlocks after a won day
  // once TotalDaysCount exceeds its day count.
  std::vector<int> numOfDaysToUnlockItems = {1, 2, 4, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36};
  // Settings: the item number (its picture "items/<n>") and the display name of each entry.
  std::vector<int> itemsToUnlockIndex = {13, 6, 7, 14, 8, 9, 15, 10, 16, 11, 17, 12, 18};
  std::vector<std::string> itemsNames = {
      "Fries",     "Tomato",    "Onion Rings", "Cola",    "Pickles",        "Bacon",      "Ice-Cream Cone",
      "Fried Egg", "Milkshake", "Mushrooms",   "Ketchup", "Chicken Fillet", "Side Salad",
  };
  // How many of the first order layouts a career round draws from, per level.
  std::map<DifficultyLevel, int> levelDifficultySets;
  ItemCatalog grillory_itemsList;
  ItemCatalog grillory_adonsList;
  // The unlock order; its entries are the catalog objects themselves.
  std::map<int, std::shared_ptr<BaseItem>> itemsToUnlock;
  std::vector<int> daysInMonths;
  Ref<Player> player;
  bool isPaused = false;
  bool isSoundPaused = false;
  GameMode gameMode = GameMode::CareerMode;
  DifficultyLevel currDifficultyLevel = DifficultyLevel::Training;

  // Stored progress (keys and ranges in SavedProgress). A read of an absent key first stores
  // the default, a stored value outside its range reads as the nearest end; a write is kept at
  // once, without an explicit save, and stops at the ends of the range.
  int CurrentMonth() const { return ReadProgress(SavedProgress::CurrentMonth); }
  void SetCurrentMonth(int value) { WriteProgress(SavedProgress::CurrentMonth, value); }
  int CurrentDayIndex() const { return ReadProgress(SavedProgress::CurrentDayIndex); }
  void SetCurrentDayIndex(int value) { WriteProgress(SavedProgress::CurrentDayIndex, value); }
  int TotalDaysCount() const { return ReadProgress(SavedProgress::TotalDaysCount); }
  void SetTotalDaysCount(int value) { WriteProgress(SavedProgress::TotalDaysCount, value); }
  int CareerModeTarget() const { return ReadProgress(SavedProgress::CareerModeTarget); }
  void SetCareerModeTarget(int value) { WriteProgress(SavedProgress::CareerModeTarget, value); }
  int CareerModeTimer() const { return ReadProgress(SavedProgress::CareerModeTimer); }
  void SetCareerModeTimer(int value) { WriteProgress(SavedProgress::CareerModeTimer, value); }
  int UnlockItemIndex() const { return ReadProgress(SavedProgress::UnlockItemIndex); }
  void SetUnlockItemIndex(int value) { WriteProgress(SavedProgress::UnlockItemIndex, value); }
  int TimerModeTarget() const { return ReadProgress(SavedProgress::TimerModeTarget); }
  void SetTimerModeTarget(int value) { WriteProgress(SavedProgress::TimerModeTarget, value); }
  int TimerModeTimer() const { return ReadProgress(SavedProgress::TimerModeTimer); }
  void SetTimerModeTimer(int value) { WriteProgress(SavedProgress::TimerModeTimer, value); }
  int TimerModeWins() const { return ReadProgress(SavedProgress::TimerModeWins); }
  void SetTimerModeWins(int value) { WriteProgress(SavedProgress::TimerModeWins, value); }
  // Unlike the progress above, reading never stores the default.
  bool firstSessionPlayed() const;
  void SetFirstSessionPlayed(bool value);

  void PauseGame();
  void UnPauseGame();
  // Rebuilds the two catalogs; itemsToUnlock keeps the objects of the first build.
  void GetData();

  // The level for a career at day count `totalDays`, highest threshold first.
  DifficultyLevel DifficultyForDays(int totalDays) const;
  // currDifficultyLevel from the stored TotalDaysCount.
  void UpdateDifficultyLevel();

  void Awake() override;
  // Quitting only when no manager node is left: a destroyed duplicate must not switch
  // Instance off while the first manager lives.
  void OnDestroy() override;

 private:
  static int ReadProgress(const SavedInteger& saved);
  static void WriteProgress(const SavedInteger& saved, int value);
  void BuildUnlockOrder();
  void BuildTables();
  void KeepOnlyFirstManager();
};
