// The game's access to the preference store, by static calls from anywhere:
// PlayerPrefs::GetInt("TotalDaysCount", 1). The running program (or a test) installs the
// store; a call with none installed is an error (std::logic_error), so that a value meant to
// be kept is never quietly lost.
#pragma once

#include <string>

#include "platform/PreferenceStore.h"
#include "platform/SavedInteger.h"

class PlayerPrefs {
 public:
  static int GetInt(const std::string& key, int defaultValue = 0) { return Current().GetInt(key, defaultValue); }
  static void SetInt(const std::string& key, int value) { Current().SetInt(key, value); }
  // The stored value (its default when absent) brought into its range: a value outside is
  // read as the nearest end, with one warning per key while the store is installed.
  static int GetInRange(const SavedInteger& saved);
  // A flag (range 0 to 1) is on only at exactly 1: another number warns the same way and reads
  // as off, so no stray value switches on what the player never chose.
  static bool GetFlag(const SavedInteger& saved);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "") {
    return Current().GetString(key, defaultValue);
  }
  static void SetString(const std::string& key, const std::string& value) { Current().SetString(key, value); }
  static bool HasKey(const std::string& key) { return Current().HasKey(key); }
  static void DeleteKey(const std::string& key) { Current().DeleteKey(key); }
  static void DeleteAll() { Current().DeleteAll(); }
  static void Save() { Current().Save(); }
  // Why progress may not be kept; empty while it is (see PreferenceStore::KeepProblem).
  static std::string KeepProblem() { return Current().KeepProblem(); }

  // Installs the store (not owned); null removes it.
  static void Install(PreferenceStore* store);
  static PreferenceStore& Current();

 private:
  static void ReportOutOfRange(const SavedInteger& saved, int value, const std::string& readAs);
};
