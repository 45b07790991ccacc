// The storage of the memory store: nothing to keep, so nothing is ever refused.
#include "platform/MemoryPreferenceStore.h"

namespace {

class KeepsNothing final : public PreferenceStorage {
 public:
  bool WriteChanges(PreferenceChanges& changes, std::string& problem) override {
    changes = {};
    return true;
  }
};

PreferenceStorage& Nothing() {
  static KeepsNothing storage;
  return storage;
}

}  // namespace

MemoryPreferenceStore::MemoryPreferenceStore() : PreferenceCache(Nothing()) {}
