// The game's stored keys and their types, from the game's table (SavedProgress.h) and the
// library's flags (ZDGame.h), the integers with their ranges.
#include "app/PreferenceKeys.h"

#include <map>
#include <span>

#include "adlib/ZDGame.h"
#include "game/state/SavedProgress.h"

namespace {

// Built once, on the first call, and kept sorted by key, which gives GamePreferenceKeys its order.
// Entries are assigned, not inserted, so a key found in two tables would keep the type given last.
const std::map<std::string, PreferenceType>& Keys() {
  static const std::map<std::string, PreferenceType> keys = [] {
    std::map<std::string, PreferenceType> all;
    for (std::span<const SavedInteger> table :
         {std::span<const SavedInteger>(SavedProgress::all), std::span<const SavedInteger>(ZDGame::flags)})
      for (const SavedInteger& saved : table) all[saved.key] = PreferenceType::Integer;
    for (const char* key : SavedProgress::texts) all[key] = PreferenceType::Text;
    // Ids count from 1 up to and including entries, so a catalog of 10 adds ten keys. They sort as
    // text: "10_grillory_item" comes before "1_grillory_item", since '0' is lower than '_'.
    for (const SavedProgress::SavedCatalog& catalog : SavedProgress::catalogs)
      for (int id = 1; id <= catalog.entries; ++id)
        all[SavedProgress::LockKey(std::to_string(id), catalog.kind)] = PreferenceType::Text;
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
  // The progress table is asked first, so its range wins for a key in both. A text or unknown key
  // is in neither and gets no range.
  if (std::optional<IntRange> range = RangeIn(SavedProgress::all, key)) return range;
  return RangeIn(ZDGame::flags, key);
}
