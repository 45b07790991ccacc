// The wallet's stored balance and the daily bonus allowance.
#include "game/state/Player.h"

#include <algorithm>
#include <climits>
#include <string>

#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "game/state/SavedProgress.h"
#include "platform/scene/Reflect.h"

// Keeps the balance in score, writes each change through to the preference store, and renews the
// daily video bonus allowance. Start settles the balance first, seeding the store from the
// laid-out score on a first run and loading it on later ones, then makes sure a readable grant
// time is stored before IsBonusReady measures the days since.
GRILLORY_REGISTER(Player, Behaviour) {
  type.Field("score", &Player::score);
  type.Field("stars", &Player::stars);
  type.Field("maxStars", &Player::maxStars);
}

namespace {
const char* const scoreSetKey = SavedProgress::IsPlayerScoreSet;
const char* const scoreKey = SavedProgress::PlayerScore.key;
}  // namespace

void Player::Start() {
  if (PlayerPrefs::GetString(scoreSetKey) != "True") {
    SavePlayerScore();
    // Written after the balance, so the flag marks a score that has already been stored.
    PlayerPrefs::SetString(scoreSetKey, "True");
    PlayerPrefs::Save();
  } else {
    score = PlayerPrefs::GetInRange(SavedProgress::PlayerScore);
  }
  initializeDailyVideoAdCount();
  IsBonusReady();
}

int Player::GetPlayerScore() const { return PlayerPrefs::GetInRange(SavedProgress::PlayerScore); }

void Player::SetPlayerScore(int value) {
  score = value;
  SavePlayerScore();
}

// A negative value lowers the balance without the test DeductPlayerCoins makes. At the upper end,
// 2147483640 plus 100 is kept at 2147483647.
void Player::UpdatePlayerScore(int value) {
  // In 64 bits and kept to int range, so no balance wraps.
  score = static_cast<int>(std::clamp(static_cast<long long>(score) + value, static_cast<long long>(INT_MIN),
                                      static_cast<long long>(INT_MAX)));
  SavePlayerScore();
}

// The whole balance may be spent: 50 from 50 leaves 0, while 60 from 50 returns false with score
// and store unchanged.
bool Player::DeductPlayerCoins(int value) {
  Log::Info("Player: balance before spending: " + std::to_string(score));
  // In 64 bits, so that no value can wrap the test round.
  if (static_cast<long long>(score) - value < 0) return false;
  score -= value;
  SavePlayerScore();
  return true;
}

void Player::SavePlayerScore() {
  PlayerPrefs::SetInt(scoreKey, score);
  PlayerPrefs::Save();
}

// An absent grant time reads back as now itself: that is a first start.
void Player::initializeDailyVideoAdCount() {
  const DateTime now = DateTime::Now();
  const std::optional<DateTime> last = LastGrant(now);
  // Compared as text because last has been through ToString and Parse, which may drop finer parts
  // of the time.
  if (!last || last->ToString() == now.ToString()) saveCurrentTime();
}

void Player::saveCurrentTime() {
  PlayerPrefs::SetString(GAME_LAST_OPENED, DateTime::Now().ToString());
  PlayerPrefs::SetInt(Video_Bonus_Index, dailyVideoBonus);
  PlayerPrefs::Save();
}

void Player::IsBonusReady() {
  const DateTime now = DateTime::Now();
  const std::optional<DateTime> last = LastGrant(now);
  if (last) {
    const int days = now.WholeDaysSince(*last);
    Log::Info("Player: whole days since the last bonus grant: " + std::to_string(days));
    // Before a whole day has passed, both the grant time and the stored allowance stay as they
    // are.
    if (days < 1) return;
  }
  PlayerPrefs::SetString(GAME_LAST_OPENED, now.ToString());
  PlayerPrefs::SetInt(Video_Bonus_Index, dailyVideoBonus);
}

// Null means the stored text did not parse; both callers answer that with a fresh grant.
std::optional<DateTime> Player::LastGrant(const DateTime& now) const {
  const std::string text = PlayerPrefs::GetString(GAME_LAST_OPENED, now.ToString());
  std::optional<DateTime> last = DateTime::Parse(text);
  if (!last)
    Log::Warning(std::string("Player: stored \"") + GAME_LAST_OPENED + "\" '" + text +
                 "' is not a date and time; granting the bonus allowance afresh");
  return last;
}
