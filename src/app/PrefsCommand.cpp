// The `prefs` subcommands on the preference file of a data directory.
#include "app/PrefsCommand.h"

#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <optional>
#include <vector>

#include "app/DataDirectory.h"
#include "app/PreferenceKeys.h"
#include "platform/PrintableText.h"
#include "platform/backend/sqlite/SqlitePreferenceStore.h"

namespace {

constexpr int kFailed = 1;
constexpr int kBadArguments = 2;
// How long a write waits for another program to let go of the file.
constexpr std::chrono::milliseconds kWritePatience{2000};

std::optional<int> ParseWholeInt(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

// Backslash escapes for the backslash itself, `extra` and every control character.
std::string Escaped(const std::string& text, const std::string& extra) {
  std::string escaped;
  for (char c : text) {
    if (c == '\\' || extra.find(c) != std::string::npos) escaped += '\\';
    escaped += c;
  }
  return PrintableText(escaped);
}

std::string Quoted(const std::string& text) { return "\"" + Escaped(text, "\"") + "\""; }

bool IsWellFormed(const std::vector<std::string>& args) {
  if (args.empty()) return false;
  const std::string& verb = args[0];
  return ((verb == "list" || verb == "reset" || verb == "keys") && args.size() == 1) ||
         (verb == "get" && args.size() == 2) || (verb == "set" && args.size() == 3);
}

std::string KnownKeys() {
  std::string known;
  for (const std::string& key : GamePreferenceKeys()) known += (known.empty() ? "" : ", ") + key;
  return known;
}

void List(PreferenceStore& store, std::ostream& out) {
  for (const PreferenceStore::Entry& entry : store.List()) {
    // "=" in a key is escaped too, so the first bare "=" always ends the key.
    out << Escaped(entry.key, "=") << '=' << (entry.isInteger ? entry.value : Quoted(entry.value)) << '\n';
  }
}

int Get(const std::vector<PreferenceStore::Entry>& entries, const std::string& key, std::ostream& out,
        std::ostream& err) {
  for (const PreferenceStore::Entry& entry : entries) {
    if (entry.key == key) {
      out << Escaped(entry.value, "") << '\n';
      return 0;
    }
  }
  err << "grillory: no preference named " << Quoted(key) << '\n';
  return kFailed;
}

// The value as the game will read the key; false with `error` when the game could not read it.
bool CheckValue(const std::string& key, const std::string& value, std::string& error) {
  if (key.empty()) return error = "a preference key cannot be empty", false;
  // A key the game never reads would be kept and never used: a typo, refused.
  if (GamePreferenceType(key) == PreferenceType::Unknown)
    return error = "the game has no preference " + Quoted(key) + "; the keys are: " + KnownKeys(), false;
  const std::optional<IntRange> range = GamePreferenceRange(key);
  const std::optional<int> number = ParseWholeInt(value);
  if (range && (!number || !range->Contains(*number))) {
    error = Quoted(key) + " holds a whole number from " + range->Text() + ", not " + Quoted(value);
    return false;
  }
  return true;
}

void Set(PreferenceStore& store, const std::string& key, const std::string& value) {
  if (GamePreferenceType(key) == PreferenceType::Integer) {
    store.SetInt(key, *ParseWholeInt(value));
  } else {
    store.SetString(key, value);
  }
}

// Waits a little for another program that holds the file; never reports a change that did
// not reach it.
int Commit(SqlitePreferenceStore& store, const std::string& what, const std::filesystem::path& file,
           std::ostream& err) {
  if (store.Flush(kWritePatience)) return 0;
  err << "grillory: could not " << what << ": " << PrintableText(file.string()) << " is busy ("
      << PrintableText(store.WriteProblem()) << "); nothing was changed\n";
  return kFailed;
}

// True when no file is at `file` and its folder is one that could hold it.
bool IsMissing(const std::filesystem::path& file) {
  struct stat info {};
  return ::stat(file.c_str(), &info) != 0 && errno == ENOENT;
}

}  // namespace

int RunPrefsCommand(const std::vector<std::string>& args, const std::filesystem::path& dataDir, std::ostream& out,
                    std::ostream& err) {
  if (!IsWellFormed(args)) {
    err << kPrefsUsage << '\n';
    return kBadArguments;
  }
  const std::string& verb = args[0];
  if (verb == "keys") {
    for (const std::string& key : GamePreferenceKeys()) out << key << '\n';
    return 0;
  }
  std::string error;
  if (verb == "set" && !CheckValue(args[1], args[2], error)) {
    err << "grillory: " << error << '\n';
    return kBadArguments;
  }
  const std::filesystem::path file = PreferenceFile(dataDir);
  // Reading creates nothing: no file means no preferences yet.
  const bool reading = verb == "list" || verb == "get";
  if (reading && IsMissing(file)) return verb == "get" ? Get({}, args[1], out, err) : 0;

  // What the store says while it opens is shown only if it opens: otherwise one line says why not.
  std::vector<std::string> opening;
  bool opened = false;
  SqlitePreferenceStore store(file, [&](const std::string& text) {
    if (opened) err << PrintableText(text) << '\n';
    else opening.push_back(text);
  });
  if (!store.IsPersistent()) {
    const std::string what = reading         ? "read the preferences"
                             : verb == "set" ? "store " + Quoted(args[1])
                                             : "reset the preferences";
    err << "grillory: cannot " << what << ": " << PrintableText(store.OpenProblem()) << "; nothing was "
        << (reading ? "read" : "changed") << '\n';
    return kFailed;
  }
  opened = true;
  for (const std::string& text : opening) err << PrintableText(text) << '\n';
  if (verb == "list") List(store, out);
  if (verb == "get") return Get(store.List(), args[1], out, err);
  if (verb == "set") {
    Set(store, args[1], args[2]);
    return Commit(store, "store " + Quoted(args[1]), file, err);
  }
  if (verb == "reset") {
    const std::size_t count = store.List().size();
    store.DeleteAll();
    const int status = Commit(store, "reset the preferences", file, err);
    if (status == 0)
      out << "deleted " << count << (count == 1 ? " preference" : " preferences") << " from "
          << PrintableText(file.string()) << "; the next game starts from a fresh save\n";
    return status;
  }
  return 0;
}
