// The preference store's one write-behind cache, over a storage: it keeps the typing rule, the
// last value known of every key and the changes the storage has not taken yet. A write is
// known at once and handed to the storage; one the storage refuses waits, in order, served to
// every read, until the next write or WriteWaiting stores it. A read asks the storage, unless
// a change of that key waits or the storage cannot say, and then takes the value known.
#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/PreferenceStorage.h"
#include "platform/WaitingPreferenceStore.h"

class PreferenceCache : public WaitingPreferenceStore {
 public:
  // `storage` must outlive the cache.
  explicit PreferenceCache(PreferenceStorage& storage) : storage(storage) {}

  int GetInt(const std::string& key, int defaultValue) override;
  void SetInt(const std::string& key, int value) override { Change(key, value); }
  std::string GetString(const std::string& key, const std::string& defaultValue) override;
  void SetString(const std::string& key, const std::string& value) override { Change(key, value); }
  bool HasKey(const std::string& key) override { return Lookup(key).has_value(); }
  void DeleteKey(const std::string& key) override { Change(key, std::nullopt); }
  // Every key goes at once; the storage is asked to remove them all before any later change.
  void DeleteAll() override;
  // Every write has reached the storage or waits: nothing more to do.
  void Save() override {}
  // From the storage while nothing waits (and it can say), else the values known.
  std::vector<Entry> List() override;

  bool HasWaitingChanges() const override { return !waiting.empty(); }
  // "every key" first for a waiting DeleteAll.
  std::vector<std::string> WaitingKeys() const override;
  const std::string& WriteProblem() const override { return writeProblem; }
  bool WriteWaiting() override;
  // The storage cannot be waited for: one more attempt.
  bool Flush(std::chrono::milliseconds patience) override { return WriteWaiting(); }

 protected:
  // The storage's values as they are now, read again: the changes that wait stay on top.
  void Rebase(std::map<std::string, PreferenceValue> stored);
  void SetWriteProblem(std::string problem) { writeProblem = std::move(problem); }

 private:
  std::optional<PreferenceValue> Lookup(const std::string& key);
  void Change(const std::string& key, std::optional<PreferenceValue> value);

  PreferenceStorage& storage;
  // The last value seen or written for each key.
  std::map<std::string, PreferenceValue> known;
  PreferenceChanges waiting;
  std::string writeProblem;
};
