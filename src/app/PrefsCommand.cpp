// The `prefs` subcommands on the preference file of a data directory.
#include "app/PrefsCommand.h"

#include <charconv>
#include <optional>

#include "app/DataDirectory.h"
#include "platform/backend/sqlite/SqlitePreferenceStore.h"

namespace {

std::optional<int> ParseWholeInt(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

std::string Quoted(const std::string& text) {
  std::string quoted = "\"";
  for (char c : text) {
    switch (c) {
      case '\\': quoted += "\\\\"; break;
      case '"': quoted += "\\\""; break;
      case '\n': quoted += "\\n"; break;
      case '\r': quoted += "\\r"; break;
      case '\t': quoted += "\\t"; break;
      default: quoted += c;
    }
  }
  return quoted + "\"";
}

bool IsWellFormed(const std::vector<std::string>& args) {
  if (args.empty()) return false;
  const std::string& verb = args[0];
  return ((verb == "list" || verb == "reset") && args.size() == 1) || (verb == "get" && args.size() == 2) ||
         (verb == "set" && args.size() == 3);
}

void List(PreferenceStore& store, std::ostream& out) {
  for (const PreferenceStore::Entry& entry : store.List()) {
    out << entry.key << '=' << (entry.isInteger ? entry.value : Quoted(entry.value)) << '\n';
  }
}

int Get(PreferenceStore& store, const std::string& key, std::ostream& out, std::ostream& err) {
  for (const PreferenceStore::Entry& entry : store.List()) {
    if (entry.key == key) {
      out << entry.value << '\n';
      return 0;
    }
  }
  err << "grillory: no preference named " << Quoted(key) << '\n';
  return 1;
}

void Set(PreferenceStore& store, const std::string& key, const std::string& value) {
  if (const std::optional<int> number = ParseWholeInt(value)) {
    store.SetInt(key, *number);
  } else {
    store.SetString(key, value);
  }
  store.Save();
}

}  // namespace

int RunPrefsCommand(const std::vector<std::string>& args, const std::filesystem::path& dataDir, std::ostream& out,
                    std::ostream& err) {
  if (!IsWellFormed(args)) {
    err << kPrefsUsage << '\n';
    return 2;
  }
  SqlitePreferenceStore store(PreferenceFile(dataDir), [&err](const std::string& text) { err << text << '\n'; });
  if (!store.IsPersistent()) return 1;
  const std::string& verb = args[0];
  if (verb == "list") List(store, out);
  if (verb == "get") return Get(store, args[1], out, err);
  if (verb == "set") Set(store, args[1], args[2]);
  if (verb == "reset") {
    store.DeleteAll();
    store.Save();
  }
  return 0;
}
