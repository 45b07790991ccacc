// The preference store on the browser's local storage, the web backend. Every key is kept
// under "grillory:" + key as "i" followed by the decimal integer or "s" followed by the text,
// so integers and strings stay apart as on the desktop. Every write reaches the storage when
// it returns, and the browser keeps it across reloads.
//
// A write the storage refuses (full, or the browser forbids storage to this page) keeps its
// value in memory, served to every read, and waits for the next write or WriteWaiting. A
// value of ours that does not read back as one of the two kinds is damage: it is dropped
// with one warning naming the keys, and the rest is kept. Where there is no storage at all,
// the store lives in memory with one warning "settings will not be kept after this run".
// What another tab of the page writes is followed (the browser's storage events): the values
// are read again, with this store's waiting changes on top.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/WaitingPreferenceStore.h"

class WebPreferenceStore final : public WaitingPreferenceStore {
 public:
  using WarningSink = std::function<void(const std::string&)>;

  explicit WebPreferenceStore(WarningSink onWarning);
  ~WebPreferenceStore() override;
  WebPreferenceStore(const WebPreferenceStore&) = delete;
  WebPreferenceStore& operator=(const WebPreferenceStore&) = delete;

  // Another tab changed the storage: the values are read again.
  void FollowOtherTab();

  bool IsPersistent() const { return persistent; }

  bool HasWaitingChanges() const override { return !waiting.empty(); }
  std::vector<std::string> WaitingKeys() const override;
  const std::string& WriteProblem() const override { return writeProblem; }
  bool WriteWaiting() override;
  // The storage cannot be waited for: one more attempt.
  bool Flush(std::chrono::milliseconds patience) override { return WriteWaiting(); }

  int GetInt(const std::string& key, int defaultValue) override;
  void SetInt(const std::string& key, int value) override;
  std::string GetString(const std::string& key, const std::string& defaultValue) override;
  void SetString(const std::string& key, const std::string& value) override;
  bool HasKey(const std::string& key) override;
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;
  // Every write is already kept; nothing more to do.
  void Save() override {}
  std::vector<Entry> List() override;
  // The page has no storage, or the storage refuses the waiting changes (full or forbidden).
  std::string KeepProblem() const override;

 private:
  using Value = std::variant<int, std::string>;

  void Load();
  void Change(const std::string& key, std::optional<Value> value);

  WarningSink onWarning;
  bool persistent = false;
  std::map<std::string, Value> values;
  // Changes the storage has not taken yet, in key order; nullopt removes the key.
  std::map<std::string, std::optional<Value>> waiting;
  std::string writeProblem;
};
