// The library's stored flags: their keys, their defaults written on first read, the
// exactly-1 reading, and the one-time "prefsSet" mark.
#include "adlib/ZDGame.h"

#include <climits>

#include "AdLibFixture.h"

namespace {

class ZDGameTest : public AdLibFixture {
 protected:
  // Each test is a fresh run.
  void SetUp() override { ZDGame::IsGameInitialized = false; }
};

struct Flag {
  const char* key;
  bool defaultValue;
  bool (ZDGame::*read)() const;
  void (ZDGame::*write)(bool);
};

const Flag flags[] = {
    {"soundEnabled", true, &ZDGame::soundEnabled, &ZDGame::SetSoundEnabled},
    {"showAds", true, &ZDGame::showAds, &ZDGame::SetShowAds},
    {"rateClicked", false, &ZDGame::rateClicked, &ZDGame::SetRateClicked},
};

TEST_F(ZDGameTest, FlagsWriteTheirDefaultOnFirstReadAndReadOnlyOneAsTrue) {
  ZDGame& game = ZDGame::Instance();
  for (const Flag& flag : flags) {
    SCOPED_TRACE(flag.key);
    EXPECT_FALSE(store.HasKey(flag.key));
    EXPECT_EQ((game.*flag.read)(), flag.defaultValue);
    EXPECT_EQ(store.GetInt(flag.key, -1), flag.defaultValue ? 1 : 0);

    for (int stored : {1, 0, 2, -1, INT_MAX, INT_MIN}) {
      store.SetInt(flag.key, stored);
      EXPECT_EQ((game.*flag.read)(), stored == 1) << "stored " << stored;
    }
    // A number other than 0 and 1 is named once, and never reads as on.
    EXPECT_TRUE(log.Contains(
        LogLevel::Warning, std::string("the stored \"") + flag.key + "\" 2 is outside 0 to 1; it is read as 0 (off)"));
    (game.*flag.write)(true);
    EXPECT_EQ(store.GetInt(flag.key, -1), 1);
    (game.*flag.write)(false);
    EXPECT_EQ(store.GetInt(flag.key, -1), 0);
  }
}

TEST_F(ZDGameTest, InitializeGameMarksTheFlagsOnce) {
  ZDGame::InitializeGame();
  EXPECT_EQ(store.GetInt("prefsSet", -1), 1);
  EXPECT_TRUE(ZDGame::IsGameInitialized);

  // Within the run the mark is not written again.
  store.DeleteKey("prefsSet");
  ZDGame::InitializeGame();
  EXPECT_FALSE(store.HasKey("prefsSet"));
}

TEST_F(ZDGameTest, AnEarlierRunsMarkIsLeftAlone) {
  store.SetInt("prefsSet", 7);
  ZDGame::InitializeGame();
  EXPECT_EQ(store.GetInt("prefsSet", -1), 7);
  EXPECT_FALSE(ZDGame::IsGameInitialized);
}

}  // namespace
