// The preference store on the browser's local storage, the web backend. Every key is kept
// under "grillory:" + key as "i" followed by the decimal integer or "s" followed by the text,
// so integers and strings stay apart as on the desktop. Every write reaches the storage when
// it returns, and the browser keeps it across reloads.
//
// A write the storage refuses (full, or the browser forbids storage to this page) waits in
// the cache (PreferenceCache), served to every read, for the next write or WriteWaiting. A
// value of ours that does not read back as one of the two kinds is damage: it is dropped
// with one warning naming the keys, and the rest is kept. Where there is no storage at all,
// the store lives in memory with one warning "settings will not be kept after this run".
// What another tab of the page writes is followed (the browser's storage events): the values
// are read again, with this store's waiting changes on top.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/PreferenceCache.h"

class WebPreferenceStore final : private PreferenceStorage, public PreferenceCache {
 public:
  using WarningSink = std::function<void(const std::string&)>;

  explicit WebPreferenceStore(WarningSink onWarning);
  ~WebPreferenceStore() override;
  WebPreferenceStore(const WebPreferenceStore&) = delete;
  WebPreferenceStore& operator=(const WebPreferenceStore&) = delete;

  // Another tab changed the storage: the values are read again.
  void FollowOtherTab();

  bool IsPersistent() const { return persistent; }

  // The page has no storage, or the storage refuses the waiting changes (full or forbidden).
  std::string KeepProblem() const override;

 private:
  // Every value of ours in the storage; damaged ones are dropped with one warning.
  std::map<std::string, PreferenceValue> Load();
  // One storage call a key, in order; the removal of every key removes each of ours.
  bool WriteChanges(PreferenceChanges& changes, std::string& problem) override;

  WarningSink onWarning;
  bool persistent = false;
};
