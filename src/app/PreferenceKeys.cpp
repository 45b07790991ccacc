// The game's stored keys and their types; the integers come from the game's and the library's
// own tables, with their ranges.
#include "app/PreferenceKeys.h"

#include <map>
#include <span>

#include "adlib/ZDGame.h"
#include "game/state/SavedProgress.h"

namespace {
// The item catalog's lock states: "1_grillory_item" to "10_grillory_item" and
// "1_grillory_adon" to "6_grillory_adon".
constexpr int kIngredients = 10;
constexpr int kAddOns = 6;

const std::map<std::string, PreferenceType>& Keys() {
  static const std::map<std::string, PreferenceType> keys = [] {
    std::map<std::string, PreferenceType> all;
    for (std::span<const SavedInteger> table :
         {std::span<const SavedInteger>(SavedProgress::all), std::span<const SavedInteger>(ZDGame::flags)})
      for (const SavedInteger& saved : table) all[saved.key] = PreferenceType::Integer;
    for (const char* key : {"IsPlayerScoreSet", "VAOpened"}) all[key] = PreferenceType::Text;
    for (int n = 1; n <= kIngredients; ++n) all[std::to_string(n) + "_grillory_item"] = PreferenceType::Text;
    for (int n = 1; n <= kAddOns; ++n) all[std::to_string(n) + "_grillory_adon"] = PreferenceType::Text;
    return all;
  }();
  return keys;
}

std::optional<IntRange> RangeIn(std::span<const SavedInteger> table, const std::string& key) {
  for (const SavedInteger& saved : table)
    if (key == saved.key) return saved.range;
  return std::nullopt;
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

std::optional<IntRange> GamePreferenceRange(const std::string& key) {
  if (std::optional<IntRange> range = RangeIn(SavedProgress::all, key)) return range;
  return RangeIn(ZDGame::flags, key);
}
