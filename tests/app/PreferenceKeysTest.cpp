// The prefs command's table of keys against the game itself: every key the game reads or
// writes while it is played, on a fresh save and on a later run, is in the table, with the
// type the game uses it as.
#include "app/PreferenceKeys.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "game/play/PlayFixture.h"
#include "game/screens/ScoreBoard.h"

namespace {

// Passes every call to the store under it and notes each key with the type it was used as
// (Unknown for a call that does not say: presence, removal).
class RecordingStore : public PreferenceStore {
 public:
  explicit RecordingStore(PreferenceStore& inner) : inner(inner) {}

  int GetInt(const std::string& key, int defaultValue) override {
    return Saw(key, PreferenceType::Integer), inner.GetInt(key, defaultValue);
  }
  void SetInt(const std::string& key, int value) override {
    Saw(key, PreferenceType::Integer), inner.SetInt(key, value);
  }
  std::string GetString(const std::string& key, const std::string& defaultValue) override {
    return Saw(key, PreferenceType::Text), inner.GetString(key, defaultValue);
  }
  void SetString(const std::string& key, const std::string& value) override {
    Saw(key, PreferenceType::Text), inner.SetString(key, value);
  }
  bool HasKey(const std::string& key) override { return Saw(key, PreferenceType::Unknown), inner.HasKey(key); }
  void DeleteKey(const std::string& key) override { Saw(key, PreferenceType::Unknown), inner.DeleteKey(key); }
  void DeleteAll() override { inner.DeleteAll(); }
  void Save() override { inner.Save(); }
  std::vector<Entry> List() override { return inner.List(); }

  std::map<std::string, std::set<PreferenceType>> uses;

 private:
  void Saw(const std::string& key, PreferenceType type) { uses[key].insert(type); }

  PreferenceStore& inner;
};

class PreferenceKeysTest : public PlayFixture {
 protected:
  PreferenceKeysTest() { PlayerPrefs::Install(&recording); }

  // Every screen in turn; the career day and the Timer round played to their score boards.
  void PlayEveryScreen() {
    for (GameState state : {GameState::ModeSelection, GameState::CalenderScene, GameState::ItemUnlocked,
                            GameState::MakerMode, GameState::CareerMode, GameState::TimerMode}) {
      SCOPED_TRACE(static_cast<int>(state));
      Navigation().PushPanel(state);
      Run(state == GameState::CareerMode || state == GameState::TimerMode ? 70 : 3);
      if (ScoreBoard* board = scene->FindObjectOfType<ScoreBoard>()) {
        Run(10);
        board->ContinueBtnClicked();
        Run(3);
      }
    }
  }

  RecordingStore recording{store};
};

TEST_F(PreferenceKeysTest, EveryKeyThePlayedGameUsesIsInTheTableWithItsType) {
  LoadGame();
  PlayEveryScreen();
  NewRun();
  LoadGame();
  PlayEveryScreen();

  ASSERT_GT(recording.uses.size(), 20u);
  for (const auto& [key, types] : recording.uses) {
    SCOPED_TRACE(key);
    const PreferenceType listed = GamePreferenceType(key);
    EXPECT_NE(listed, PreferenceType::Unknown) << "the game uses a key the table lacks";
    for (PreferenceType used : types)
      EXPECT_TRUE(used == PreferenceType::Unknown || used == listed) << "used as another type";
  }
}

}  // namespace

namespace {

TEST(PreferenceKeys, TheTableHoldsTheStoredKeysByTheirNamesAndTypes) {
  std::map<std::string, PreferenceType> expected;
  for (const char* key :
       {"CurrentMonth", "CurrentDayIndex", "TotalDaysCount", "CareerModeTarget", "CareerModeTimer", "UnlockItemIndex",
        "TimerModeTarget", "TimerModeTimer", "TimerModeWins", "FirstSessionPlayed", "PlayerScore", "VAIndex",
        "USERCONSENT", "soundEnabled", "showAds", "rateClicked", "prefsSet"})
    expected[key] = PreferenceType::Integer;
  for (const char* key : {"IsPlayerScoreSet", "VAOpened"}) expected[key] = PreferenceType::Text;
  for (int id = 1; id <= 10; ++id) expected[std::to_string(id) + "_grillory_item"] = PreferenceType::Text;
  for (int id = 1; id <= 6; ++id) expected[std::to_string(id) + "_grillory_adon"] = PreferenceType::Text;

  std::map<std::string, PreferenceType> listed;
  for (const std::string& key : GamePreferenceKeys()) listed[key] = GamePreferenceType(key);
  EXPECT_EQ(listed, expected);
  EXPECT_EQ(GamePreferenceType("11_grillory_item"), PreferenceType::Unknown);
}

}  // namespace
