// The wallet against a real preference file: the first and later starts, spending, and the
// daily bonus allowance under a clock the test sets.
#include "game/state/Player.h"

#include <gtest/gtest.h>

#include <ctime>
#include <optional>

#include "game/state/GameStateFixture.h"

namespace {

// Runs the wallet through its first frame in a scene, then compares its score field,
// GetPlayerScore() and the stored preferences. Time comes from the fixture's own member, which a
// test moves forward by adding seconds to it. Seeded preferences must be in place before
// StartPlayer(), because loading the balance and granting the bonus both happen during the frame
// it runs. A grant shows as VAIndex going from 0 to 2 and VAOpened taking the current time as
// text.
constexpr std::time_t hour = 3600;

class PlayerTest : public GameStateFixture {
 protected:
  PlayerTest() {
    // Reads the member at each call, so later additions to it take effect; the base destructor
    // uninstalls this clock.
    DateTime::SetClock([this] { return now; });
  }

  // A wallet node as the scene gives it, through its first frame (its start).
  Player* StartPlayer(int scoreSetting = 0) {
    Player* player = scene->CreateNode("Player")->AddComponent<Player>();
    // Must come before the first frame, where the wallet takes this value as its starting balance
    // or replaces it with the stored one.
    player->score = scoreSetting;
    scene->Frame(0.016f);
    return player;
  }

  std::string NowText() const { return DateTime::FromSeconds(now).ToString(); }

  // Midday in summer: no daylight-saving change within a day of it.
  std::time_t now = DateTime::Parse("2026-06-15 12:00:00")->Seconds();
};

}  // namespace

TEST_F(PlayerTest, FirstStartStoresTheSettingAndLaterStartsLoadTheBalance) {
  Player* first = StartPlayer(7);
  EXPECT_EQ(PlayerPrefs::GetInt("PlayerScore", -1), 7);
  EXPECT_EQ(PlayerPrefs::GetString("IsPlayerScoreSet"), "True");
  EXPECT_EQ(first->GetPlayerScore(), 7);

  first->UpdatePlayerScore(5);
  // Shares the store with the first wallet, so it loads 7 + 5 = 12 and drops the 99.
  Player* later = StartPlayer(99);
  EXPECT_EQ(later->score, 12) << "the setting counts on the very first start only";
  EXPECT_EQ(later->GetPlayerScore(), 12);
}

TEST_F(PlayerTest, SpendingNeedsTheBalance) {
  struct Case {
    int spend;
    bool spent;
    int balanceAfter;
  };
  // Spending the exact balance succeeds and 11 out of 10 is refused without a change. A negative
  // amount adds coins: 10 - (-5) = 15.
  const Case cases[] = {{10, true, 0}, {11, false, 10}, {3, true, 7}, {-5, true, 15}, {0, true, 10}};
  Player* player = StartPlayer();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spend);
    player->SetPlayerScore(10);
    EXPECT_EQ(player->DeductPlayerCoins(c.spend), c.spent);
    EXPECT_EQ(player->score, c.balanceAfter);
    EXPECT_EQ(player->GetPlayerScore(), c.balanceAfter);
  }
}

TEST_F(PlayerTest, UpdateHasNoLowerBound) {
  Player* player = StartPlayer(4);
  // Unlike DeductPlayerCoins(), this never refuses: 4 - 9 = -5.
  player->UpdatePlayerScore(-9);
  EXPECT_EQ(player->GetPlayerScore(), -5);
}

TEST_F(PlayerTest, BonusAllowanceIsGrantedOncePerWholeDay) {
  struct Case {
    const char* what;
    std::optional<std::string> lastGrant;  // nullopt: never granted
    bool granted;
  };
  // A stamp 30 hours ahead gives a negative span and no grant, while unreadable text counts as
  // never granted. Three days away still earn a single grant.
  const Case cases[] = {
      {"first start", std::nullopt, true},
      {"23 hours ago", DateTime::FromSeconds(now - 23 * hour).ToString(), false},
      {"25 hours ago", DateTime::FromSeconds(now - 25 * hour).ToString(), true},
      {"three days ago", DateTime::FromSeconds(now - 72 * hour).ToString(), true},
      {"clock set back", DateTime::FromSeconds(now + 30 * hour).ToString(), false},
      {"unreadable text", std::string("15/06/2026 12:00"), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("VAIndex", 0);
    if (c.lastGrant) PlayerPrefs::SetString("VAOpened", *c.lastGrant);

    StartPlayer();

    EXPECT_EQ(PlayerPrefs::GetInt("VAIndex", -1), c.granted ? 2 : 0);
    EXPECT_EQ(PlayerPrefs::GetString("VAOpened"), c.granted ? NowText() : *c.lastGrant);
  }
}

TEST_F(PlayerTest, UnreadableGrantTimeIsNamedInAWarning) {
  PlayerPrefs::SetString("VAOpened", "yesterday");
  StartPlayer();
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "'yesterday' is not a date and time"));
}

TEST_F(PlayerTest, LaterDayOfTheSameRunGrantsAgain) {
  StartPlayer();
  Player* player = scene->FindObjectOfType<Player>();
  PlayerPrefs::SetInt("VAIndex", 0);

  // The start stamped the grant time, so 23 hours is too early and 25 hours in total is enough. A
  // refused call must not renew the stamp, or the second step would measure only 2 hours.
  now += 23 * hour;
  player->IsBonusReady();
  EXPECT_EQ(PlayerPrefs::GetInt("VAIndex"), 0);
  now += 2 * hour;
  player->IsBonusReady();
  EXPECT_EQ(PlayerPrefs::GetInt("VAIndex"), 2);
  EXPECT_EQ(PlayerPrefs::GetString("VAOpened"), NowText());
}
