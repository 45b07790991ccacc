// A preference store that keeps its values for the run only: the cache over a storage that
// takes every change and keeps none of it, so every read is served by what the cache knows.
#pragma once

#include "platform/PreferenceCache.h"

class MemoryPreferenceStore final : public PreferenceCache {
 public:
  MemoryPreferenceStore();
};
