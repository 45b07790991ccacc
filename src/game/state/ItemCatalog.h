// An item catalog: entries by key, enumerated in the order they were added (so "10"
// comes after "9", which the play screens rely on to pair entries with their buttons).
// Entries are shared, so that tables built from a catalog point at its very objects.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/state/BaseItem.h"

class ItemCatalog {
 public:
  using Entry = std::pair<std::string, std::shared_ptr<BaseItem>>;

  void Add(const std::string& key, std::shared_ptr<BaseItem> item) { entries.emplace_back(key, std::move(item)); }
  // Null when no entry has that key.
  std::shared_ptr<BaseItem> Find(const std::string& key) const {
    for (const Entry& entry : entries)
      if (entry.first == key) return entry.second;
    return nullptr;
  }
  std::size_t size() const { return entries.size(); }
  std::vector<Entry>::const_iterator begin() const { return entries.begin(); }
  std::vector<Entry>::const_iterator end() const { return entries.end(); }

 private:
  std::vector<Entry> entries;
};
