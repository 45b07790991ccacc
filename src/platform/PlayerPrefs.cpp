// The installed preference store; none installed is an error, never a store of its own.
#include "platform/PlayerPrefs.h"

#include <set>
#include <stdexcept>

#include "platform/Log.h"

namespace {

PreferenceStore* installed = nullptr;
// The keys already reported out of range for the installed store.
std::set<std::string> reported;

}  // namespace

void PlayerPrefs::Install(PreferenceStore* store) {
  installed = store;
  reported.clear();
}

PreferenceStore& PlayerPrefs::Current() {
  if (!installed) throw std::logic_error("no preference store is installed: nothing could be read or saved");
  return *installed;
}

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
