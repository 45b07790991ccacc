// The typing rule, the values known and the changes that wait, for every preference store.
#include "platform/PreferenceCache.h"

#include <utility>

// Reads go through Lookup, which settles whether the storage or `known` answers, while single-key
// writes go through Change, which updates `known`, queues the change in `waiting` and tries to
// store it at once. The storage takes out of `waiting` whatever it stored, so what remains there
// is what later reads must prefer and the next attempt must retry.
int PreferenceCache::GetInt(const std::string& key, int defaultValue) {
  const std::optional<PreferenceValue> value = Lookup(key);
  return value && std::holds_alternative<int>(*value) ? std::get<int>(*value) : defaultValue;
}

std::string PreferenceCache::GetString(const std::string& key, const std::string& defaultValue) {
  const std::optional<PreferenceValue> value = Lookup(key);
  return value && std::holds_alternative<std::string>(*value) ? std::get<std::string>(*value) : defaultValue;
}

void PreferenceCache::DeleteAll() {
  known.clear();
  // Changes queued earlier are dropped, since the removal covers them; ones made later gather in
  // `keys` and are applied after it.
  waiting = {true, {}};
  WriteWaiting();
}

// A key with a waiting change reads what this cache knows; so does every key while a
// DeleteAll waits, since the storage still holds what it is to delete.
std::optional<PreferenceValue> PreferenceCache::Lookup(const std::string& key) {
  if (!waiting.deleteAll && !waiting.keys.contains(key)) {
    PreferenceValue value;
    switch (storage.ReadStored(key, value)) {
      // Remembering the answer lets a later Unknown be served with the last value seen.
      case PreferenceStorage::Read::Found: return known[key] = std::move(value);
      case PreferenceStorage::Read::Absent: known.erase(key); return std::nullopt;
      case PreferenceStorage::Read::Unknown: break;
    }
  }
  const auto found = known.find(key);
  if (found == known.end()) return std::nullopt;
  return found->second;
}

void PreferenceCache::Change(const std::string& key, std::optional<PreferenceValue> value) {
  if (value) known[key] = *value;
  else known.erase(key);
  // One entry per key: setting 1 and then 2 while the storage refuses leaves only 2 to write. A
  // deletion stays queued as nullopt, so it still reaches the storage.
  waiting.keys[key] = std::move(value);
  WriteWaiting();
}

bool PreferenceCache::WriteWaiting() {
  if (!HasWaitingChanges()) return true;
  std::string problem;
  // A false return may follow partial success; only the changes still in `waiting` are tried
  // again.
  if (!storage.WriteChanges(waiting, problem)) {
    writeProblem = std::move(problem);
    return false;
  }
  writeProblem.clear();
  return true;
}

std::vector<std::string> PreferenceCache::WaitingKeys() const {
  std::vector<std::string> keys;
  if (waiting.deleteAll) keys.push_back("every key");
  for (const auto& [key, value] : waiting.keys) keys.push_back(key);
  return keys;
}

void PreferenceCache::Rebase(std::map<std::string, PreferenceValue> stored) {
  // With stored a=1, b=2 and a waiting DeleteAll followed by b=3, the result is b=3 alone.
  known = waiting.deleteAll ? std::map<std::string, PreferenceValue>() : std::move(stored);
  for (const auto& [key, value] : waiting.keys) {
    if (value) known[key] = *value;
    else known.erase(key);
  }
}

std::vector<PreferenceStore::Entry> PreferenceCache::List() {
  // The storage's own list would miss waiting changes, so it is used only when there are none.
  if (!HasWaitingChanges())
    if (std::optional<std::vector<Entry>> stored = storage.ListStored()) return *std::move(stored);
  std::vector<Entry> entries;
  for (const auto& [key, value] : known) {
    if (const int* number = std::get_if<int>(&value)) entries.push_back({key, true, std::to_string(*number)});
    else if (const std::string* text = std::get_if<std::string>(&value)) entries.push_back({key, false, *text});
    else entries.push_back({key, false, ""});
  }
  return entries;
}
