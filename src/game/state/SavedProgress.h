// Every key the game keeps in the preference store, the one table its classes and the prefs
// command read: the integers, each with its default and the values that mean something (a
// read outside them is brought back in, see PlayerPrefs::GetInRange, and `prefs set` refuses
// them), the texts, and the catalogs' lock states. The ceilings leave room for the career's
// own growth (the target 2 and the day 5 seconds longer every tenth day) long past any
// player's career.
#pragma once

#include <climits>
#include <string>

#include "platform/SavedInteger.h"

namespace SavedProgress {

inline constexpr int kMaxCareerDays = 100'000;  // about 270 years of a day a day

inline constexpr SavedInteger CurrentMonth{"CurrentMonth", 1, {1, 12}};
// The longest month; a shorter month's calendar page has fewer cells.
inline constexpr SavedInteger CurrentDayIndex{"CurrentDayIndex", 1, {1, 31}};
inline constexpr SavedInteger TotalDaysCount{"TotalDaysCount", 1, {1, kMaxCareerDays}};
inline constexpr SavedInteger CareerModeTarget{"CareerModeTarget", 30, {1, 1'000'000}};
// Seconds of a career day; a day of 0 seconds ends at its first tick.
inline constexpr SavedInteger CareerModeTimer{"CareerModeTimer", 60, {0, 100'000}};
// The key of the next entry of the 13-entry unlock order; 13 once all are unlocked.
inline constexpr SavedInteger UnlockItemIndex{"UnlockItemIndex", 0, {0, 13}};
inline constexpr SavedInteger TimerModeTarget{"TimerModeTarget", 50, {1, 1'000'000}};
inline constexpr SavedInteger TimerModeTimer{"TimerModeTimer", 40, {0, 100'000}};
inline constexpr SavedInteger TimerModeWins{"TimerModeWins", 0, {0, INT_MAX}};
inline constexpr SavedInteger FirstSessionPlayed{"FirstSessionPlayed", 0, {0, 1}};
// The wallet's balance may go below zero; every int is a balance.
inline constexpr SavedInteger PlayerScore{"PlayerScore", 0, {INT_MIN, INT_MAX}};
// The bonus-video allowance, granted as 2.
inline constexpr SavedInteger VAIndex{"VAIndex", 2, {0, 2}};

inline constexpr SavedInteger all[] = {
    CurrentMonth,    CurrentDayIndex, TotalDaysCount, CareerModeTarget,   CareerModeTimer, UnlockItemIndex,
    TimerModeTarget, TimerModeTimer,  TimerModeWins,  FirstSessionPlayed, PlayerScore,     VAIndex,
};

// "True" once the wallet stored its first balance.
inline constexpr const char* IsPlayerScoreSet = "IsPlayerScoreSet";
// The local date and time of the last bonus-video grant.
inline constexpr const char* VAOpened = "VAOpened";

inline constexpr const char* texts[] = {IsPlayerScoreSet, VAOpened};

// A catalog's lock states: text ("True" locked, "False" unlocked) under LockKey(id, kind)
// for the ids "1" to `entries`.
struct SavedCatalog {
  const char* kind;
  int entries;
};

inline constexpr SavedCatalog Ingredients{"grillory_item", 10};
inline constexpr SavedCatalog Adons{"grillory_adon", 6};

inline constexpr SavedCatalog catalogs[] = {Ingredients, Adons};

// "3_grillory_item"
inline std::string LockKey(const std::string& id, const std::string& kind) { return id + "_" + kind; }

}  // namespace SavedProgress
