// The installed preference store, with a store in memory as the fallback.
#include "platform/PlayerPrefs.h"

#include <map>
#include <set>
#include <variant>

#include "platform/Log.h"

namespace {

// Keeps values for the run only; follows the same typing rule as every store.
class MemoryPreferenceStore : public PreferenceStore {
 public:
  int GetInt(const std::string& key, int defaultValue) override {
    auto found = values.find(key);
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
    for (const auto& [key, value] : values) {
      const bool isInteger = std::holds_alternative<int>(value);
      entries.push_back(
          {key, isInteger, isInteger ? std::to_string(std::get<int>(value)) : std::get<std::string>(value)});
    }
    return entries;
  }

 private:
  std::map<std::string, std::variant<int, std::string>> values;
};

MemoryPreferenceStore& Fallback() {
  static MemoryPreferenceStore store;
  return store;
}

PreferenceStore* installed = nullptr;
// The keys already reported out of range for the installed store.
std::set<std::string> reported;

}  // namespace

void PlayerPrefs::Install(PreferenceStore* store) {
  installed = store;
  reported.clear();
}

PreferenceStore& PlayerPrefs::Current() { return installed ? *installed : Fallback(); }

int PlayerPrefs::GetInRange(const SavedInteger& saved) {
  const int value = GetInt(saved.key, saved.defaultValue);
  const int read = saved.range.Clamp(value);
  if (read != value) ReportOutOfRange(saved, value, std::to_string(read));
  return read;
}

bool PlayerPrefs::GetFlag(const SavedInteger& saved) {
  const int value = GetInt(saved.key, saved.defaultValue);
  if (!saved.range.Contains(value)) ReportOutOfRange(saved, value, "0 (off)");
  return value == 1;
}

void PlayerPrefs::ReportOutOfRange(const SavedInteger& saved, int value, const std::string& readAs) {
  if (!reported.insert(saved.key).second) return;
  Log::Warning(std::string("the stored \"") + saved.key + "\" " + std::to_string(value) + " is outside " +
               saved.range.Text() + "; it is read as " + readAs);
}
