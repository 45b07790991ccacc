// The preference store: integers and strings kept by key across runs of the game.
// The game and the engine layer see only this interface; each backend owns its storage.
#pragma once

#include <string>
#include <vector>

// Typing rule: a key holds either an integer or a string. Reading it as the other type
// returns the caller's default, as if it were absent; HasKey still reports it, and a
// write of the other type replaces it.
class PreferenceStore {
 public:
  // One stored key, for listing: the value is the integer in decimal or the string itself.
  struct Entry {
    std::string key;
    bool isInteger = false;
    std::string value;

    bool operator==(const Entry&) const = default;
  };

  virtual ~PreferenceStore() = default;

  virtual int GetInt(const std::string& key, int defaultValue = 0) = 0;
  virtual void SetInt(const std::string& key, int value) = 0;
  virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  virtual bool HasKey(const std::string& key) = 0;
  virtual void DeleteKey(const std::string& key) = 0;
  virtual void DeleteAll() = 0;
  // Every write is kept once it returns, even if the process dies right after; Save also
  // makes the stored state survive a power loss.
  virtual void Save() = 0;
  // Every key, sorted by key (byte order).
  virtual std::vector<Entry> List() = 0;
  // Why what is written now may not outlast this run, in words for the player ("The
  // browser's storage is full"); empty while every write is kept.
  virtual std::string KeepProblem() const { return {}; }
};
