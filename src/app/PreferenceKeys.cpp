// The game's stored keys and their types, from the game's and the library's own tables.
#include "app/PreferenceKeys.h"

#include <set>
#include <span>

#include "adlib/ZDGame.h"
#include "game/state/SavedProgress.h"

namespace {
bool EndsWith(const std::string& text, const std::string& suffix) {
  return text.size() > suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::optional<IntRange> RangeIn(std::span<const SavedInteger> table, const std::string& key) {
  for (const SavedInteger& saved : table)
    if (key == saved.key) return saved.range;
  return std::nullopt;
}
}  // namespace

std::optional<IntRange> GamePreferenceRange(const std::string& key) {
  if (std::optional<IntRange> range = RangeIn(SavedProgress::all, key)) return range;
  return RangeIn(ZDGame::flags, key);
}

PreferenceType GamePreferenceType(const std::string& key) {
  static const std::set<std::string> texts = {"IsPlayerScoreSet", "VAOpened"};
  if (GamePreferenceRange(key)) return PreferenceType::Integer;
  if (texts.contains(key) || EndsWith(key, "_grillory_item") || EndsWith(key, "_grillory_adon"))
    return PreferenceType::Text;
  return PreferenceType::Unknown;
}
