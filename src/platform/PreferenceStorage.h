// Where a PreferenceCache keeps its values (a database file, the browser's storage, nothing at
// all): the few calls the cache makes of it. A storage knows nothing of the typing rule or of
// the changes that wait; the cache does.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/PreferenceStore.h"

// A stored value; monostate for a value of another kind, present but never read.
using PreferenceValue = std::variant<std::monostate, int, std::string>;

// Changes not yet stored: the removal of every key first, then each key's change in key
// order; nullopt removes the key.
struct PreferenceChanges {
  bool deleteAll = false;
  std::map<std::string, std::optional<PreferenceValue>> keys;

  bool empty() const { return !deleteAll && keys.empty(); }
};

class PreferenceStorage {
 public:
  enum class Read { Found, Absent, Unknown };

  virtual ~PreferenceStorage() = default;

  // The value stored under `key` now, into `value`; Unknown when the storage cannot say, and
  // the cache then serves the value it knows.
  virtual Read ReadStored(const std::string& key, PreferenceValue& value) { return Read::Unknown; }
  // Every stored key, sorted by key; none when the storage cannot say.
  virtual std::optional<std::vector<PreferenceStore::Entry>> ListStored() { return std::nullopt; }
  // Stores what it can of `changes`, in order, taking out of it what it stored; false with
  // `problem` when something is left.
  virtual bool WriteChanges(PreferenceChanges& changes, std::string& problem) = 0;
};
