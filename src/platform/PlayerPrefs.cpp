// The installed preference store, with a store in memory as the fallback.
#include "platform/PlayerPrefs.h"

#include <map>
#include <variant>

namespace {

// Keeps values for the run only; follows the same typing rule as every store.
class MemoryPreferenceStore : public PreferenceStore {
 public:
  int GetInt(const std::string& key, int defaultValue) override {
    auto found = values.find(key);
    // The type is tested first because std::get throws on the other alternative. After
    // SetString("a", "5"), GetInt("a", 1) returns 1; the text is not parsed.
    return found != values.end() && std::holds_alternative<int>(found->second) ? std::get<int>(found->second)
                                                                               : defaultValue;
  }
  void SetInt(const std::string& key, int value) override { values[key] = value; }
  std::string GetString(const std::string& key, const std::string& defaultValue) override {
    auto found = values.find(key);
    return found != values.end() && std::holds_alternative<std::string>(found->second)
               ? std::get<std::string>(found->second)
               : defaultValue;
  }
  void SetString(const std::string& key, const std::string& value) override { values[key] = value; }
  bool HasKey(const std::string& key) override { return values.count(key) > 0; }
  void DeleteKey(const std::string& key) override { values.erase(key); }
  void DeleteAll() override { values.clear(); }
  void Save() override {}
  std::vector<Entry> List() override {
    std::vector<Entry> entries;
    // The map iterates in key order, which gives the sorted listing the interface promises without
    // a separate sort.
    for (const auto& [key, value] : values) {
      const bool isInteger = std::holds_alternative<int>(value);
      // The flag tells the integer 5 from the string "5", since both are listed with the same
      // value text.
      entries.push_back(
          {key, isInteger, isInteger ? std::to_string(std::get<int>(value)) : std::get<std::string>(value)});
    }
    return entries;
  }

 private:
  std::map<std::string, std::variant<int, std::string>> values;
};

MemoryPreferenceStore& Fallback() {
  // Lives until the program ends, so values written while no store was installed are there again
  // once an installed one is removed. Nothing is copied between the two.
  static MemoryPreferenceStore store;
  return store;
}

PreferenceStore* installed = nullptr;

}  // namespace

void PlayerPrefs::Use(PreferenceStore* store) { installed = store; }

// Chosen afresh on each call, so Use takes effect at once, but a reference kept from an earlier
// call still names the earlier store.
PreferenceStore& PlayerPrefs::Store() { return installed ? *installed : Fallback(); }
