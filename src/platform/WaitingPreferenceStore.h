// A preference store whose writes may have to wait: the storage refused them for now (another
// program holds the file, the browser's storage is full), so the values are kept in memory,
// served to every read, and stored when the storage takes them again. The frame loop retries
// once a frame and says in the log when saving waits; the end of a run flushes.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "platform/PreferenceStore.h"

class WaitingPreferenceStore : public PreferenceStore {
 public:
  // Changes kept in memory because the storage could not take them yet.
  virtual bool HasWaitingChanges() const = 0;
  // The keys of the waiting changes, in key order ("every key" for a waiting DeleteAll).
  virtual std::vector<std::string> WaitingKeys() const = 0;
  // Why the last attempt to store the waiting changes failed.
  virtual const std::string& WriteProblem() const = 0;
  // One attempt to store the waiting changes, without waiting; true when none are left.
  virtual bool WriteWaiting() = 0;
  // Stores the waiting changes, waiting up to `patience` where the storage can be waited
  // for, then saves; true when nothing is left waiting.
  virtual bool Flush(std::chrono::milliseconds patience) = 0;
};
