// The game's stored keys and their types.
#include "app/PreferenceKeys.h"

#include <map>

namespace {
// The item catalog's lock states: "1_grillory_item" to "10_grillory_item" and
// "1_grillory_adon" to "6_grillory_adon".
constexpr int kIngredients = 10;
constexpr int kAddOns = 6;

const std::map<std::string, PreferenceType>& Keys() {
  static const std::map<std::string, PreferenceType> keys = [] {
    std::map<std::string, PreferenceType> all;
    for (const char* key :
         {"CurrentMonth", "CurrentDayIndex", "TotalDaysCount", "CareerModeTarget", "CareerModeTimer", "UnlockItemIndex",
          "TimerModeTarget", "TimerModeTimer", "TimerModeWins", "FirstSessionPlayed", "PlayerScore", "VAIndex",
          "USERCONSENT", "soundEnabled", "showAds", "rateClicked", "prefsSet"})
      all[key] = PreferenceType::Integer;
    for (const char* key : {"IsPlayerScoreSet", "VAOpened"}) all[key] = PreferenceType::Text;
    for (int n = 1; n <= kIngredients; ++n) all[std::to_string(n) + "_grillory_item"] = PreferenceType::Text;
    for (int n = 1; n <= kAddOns; ++n) all[std::to_string(n) + "_grillory_adon"] = PreferenceType::Text;
    return all;
  }();
  return keys;
}
}  // namespace

PreferenceType GamePreferenceType(const std::string& key) {
  const auto found = Keys().find(key);
  return found == Keys().end() ? PreferenceType::Unknown : found->second;
}

std::vector<std::string> GamePreferenceKeys() {
  std::vector<std::string> keys;
  for (const auto& [key, type] : Keys()) keys.push_back(key);
  return keys;
}
