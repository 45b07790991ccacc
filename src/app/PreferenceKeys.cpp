// The game's stored keys and their types.
#include "app/PreferenceKeys.h"

#include <set>

namespace {
bool EndsWith(const std::string& text, const std::string& suffix) {
  // The size must be strictly greater, which keeps the subtraction from wrapping and demands
  // something before the suffix: "3_grillory_item" matches from position 1, "_grillory_item" alone
  // does not.
  return text.size() > suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}
}  // namespace

// Names match exactly, including case. A key missing here is Unknown, so the prefs command picks
// its type from the value's form.
PreferenceType GamePreferenceType(const std::string& key) {
  static const std::set<std::string> integers = {
      "CurrentMonth",    "CurrentDayIndex", "TotalDaysCount", "CareerModeTarget", "CareerModeTimer",
      "UnlockItemIndex", "TimerModeTarget", "TimerModeTimer", "TimerModeWins",    "FirstSessionPlayed",
      "PlayerScore",     "VAIndex",         "USERCONSENT",    "soundEnabled",     "showAds",
      "rateClicked",     "prefsSet"};
  static const std::set<std::string> texts = {"IsPlayerScoreSet", "VAOpened"};
  if (integers.contains(key)) return PreferenceType::Integer;
  if (texts.contains(key) || EndsWith(key, "_grillory_item") || EndsWith(key, "_grillory_adon"))
    return PreferenceType::Text;
  return PreferenceType::Unknown;
}
