// Fuzzes preference keys and values: the input is KEY, a NUL byte and VALUE. Whatever is
// stored reads back exactly, with its type, and its printed form holds no control character.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/PrintableText.h"
#include "platform/backend/sqlite/SqlitePreferenceStore.h"

namespace {
bool Printable(const std::string& text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
  return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static SqlitePreferenceStore store(":memory:", [](const std::string&) { std::abort(); });
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find('\0');
  const std::string key = input.substr(0, split);
  const std::string value = split == std::string::npos ? "" : input.substr(split + 1);
  PreferenceStore& prefs = store;

  prefs.SetString(key, value);
  if (prefs.GetString(key, "\x01") != value || prefs.GetInt(key, 7) != 7 || !prefs.HasKey(key)) std::abort();
  const int number = static_cast<int>(value.size()) - 3;
  prefs.SetInt(key, number);
  if (prefs.GetInt(key, 7) != number || prefs.GetString(key, "\x01") != "\x01") std::abort();
  bool listed = false;
  for (const PreferenceStore::Entry& entry : prefs.List()) listed = listed || (entry.key == key && entry.isInteger);
  if (!listed) std::abort();
  prefs.DeleteKey(key);
  if (prefs.HasKey(key)) std::abort();
  if (!Printable(PrintableText(key)) || !Printable(PrintableText(value))) std::abort();
  return 0;
}
