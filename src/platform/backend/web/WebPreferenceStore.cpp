// Local storage through the page: reading every key of ours at start, one storage call a write.
#include "platform/backend/web/WebPreferenceStore.h"

#include <emscripten.h>

#include <charconv>
#include <cstdlib>

#include <nlohmann/json.hpp>

namespace {
// clang-format off
// 1 when the page may use local storage (a page may be forbidden it, and then even asking throws).
EM_JS(int, web_storage_usable, (), {
  try { return window.localStorage ? 1 : 0; } catch (error) { return 0; }
});

// Every entry of ours as a JSON object of texts, in a buffer the caller frees.
EM_JS(char*, web_storage_entries, (const char* prefix), {
  const start = UTF8ToString(prefix);
  const entries = {};
  const storage = window.localStorage;
  for (let i = 0; i < storage.length; ++i) {
    const name = storage.key(i);
    if (name.startsWith(start)) entries[name.substring(start.length)] = storage.getItem(name);
  }
  const text = JSON.stringify(entries);
  const size = lengthBytesUTF8(text) + 1;
  const buffer = _malloc(size);
  stringToUTF8(text, buffer, size);
  return buffer;
});

// "" when stored; otherwise why not (a full storage), in a buffer the caller frees.
EM_JS(char*, web_storage_write, (const char* name, const char* value, int remove), {
  let problem = "";
  try {
    if (remove) window.localStorage.removeItem(UTF8ToString(name));
    else window.localStorage.setItem(UTF8ToString(name), UTF8ToString(value));
  } catch (error) {
    problem = (error && error.name ? error.name + ': ' : "") + (error && error.message ? error.message : String(error));
  }
  const size = lengthBytesUTF8(problem) + 1;
  const buffer = _malloc(size);
  stringToUTF8(problem, buffer, size);
  return buffer;
});
// Another tab's changes to entries of ours (or a cleared storage) reach the current store.
EM_JS(void, web_storage_listen, (const char* prefix), {
  const start = UTF8ToString(prefix);
  if (Module.grilloryStorageListened) return;
  Module.grilloryStorageListened = true;
  window.addEventListener('storage', (event) => {
    if (event.storageArea !== window.localStorage || (event.key !== null && !event.key.startsWith(start))) return;
    Module._grillory_web_storage_changed();
  });
});
// clang-format on

constexpr const char* kPrefix = "grillory:";

WebPreferenceStore* listening = nullptr;

std::string Take(char* text) {
  std::string copy = text;
  std::free(text);
  return copy;
}

std::string Encode(int value) { return "i" + std::to_string(value); }
std::string Encode(const std::string& value) { return "s" + value; }

// The stored text as a value; none when it is neither kind.
std::optional<PreferenceValue> Decode(const std::string& text) {
  if (text.empty()) return std::nullopt;
  if (text[0] == 's') return text.substr(1);
  if (text[0] != 'i') return std::nullopt;
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, problem] = std::from_chars(text.data() + 1, end, value);
  if (problem != std::errc() || stop != end || text.size() == 1) return std::nullopt;
  return value;
}

// Writes one key (a null value removes it); "" when stored. The cache writes integers and
// texts only.
std::string Write(const std::string& key, const std::optional<PreferenceValue>& value) {
  const std::string name = kPrefix + key;
  if (!value) return Take(web_storage_write(name.c_str(), "", 1));
  const int* number = std::get_if<int>(&*value);
  const std::string text = number ? Encode(*number) : Encode(std::get<std::string>(*value));
  return Take(web_storage_write(name.c_str(), text.c_str(), 0));
}

// Every entry of ours in the storage, its name without the prefix and the text stored.
nlohmann::json StoredEntries() { return nlohmann::json::parse(Take(web_storage_entries(kPrefix)), nullptr, false); }
}  // namespace

// The cache's storage is this store's own page storage, a base constructed before the cache.
WebPreferenceStore::WebPreferenceStore(WarningSink onWarning)
    : PreferenceCache(static_cast<PreferenceStorage&>(*this)), onWarning(std::move(onWarning)) {
  persistent = web_storage_usable() != 0;
  if (!persistent) {
    this->onWarning("preferences: the browser gives this page no storage; settings will not be kept after this run");
    return;
  }
  Rebase(Load());
  listening = this;
  web_storage_listen(kPrefix);
}

WebPreferenceStore::~WebPreferenceStore() {
  if (listening == this) listening = nullptr;
}

void WebPreferenceStore::FollowOtherTab() { Rebase(Load()); }

std::map<std::string, PreferenceValue> WebPreferenceStore::Load() {
  std::map<std::string, PreferenceValue> values;
  const nlohmann::json entries = StoredEntries();
  if (!entries.is_object()) return values;
  std::vector<std::string> damaged;
  for (const auto& [key, text] : entries.items()) {
    const auto value = text.is_string() ? Decode(text.get<std::string>()) : std::nullopt;
    if (value) values[key] = *value;
    else damaged.push_back(key);
  }
  if (damaged.empty()) return values;
  std::string names;
  for (const std::string& key : damaged) {
    names += (names.empty() ? "\"" : ", \"") + key + "\"";
    Write(key, std::nullopt);
  }
  onWarning("preferences: dropped " + names + " from the browser's storage: not a value this game wrote");
  return values;
}

// Without the browser's storage the values live in the cache alone (said once at start):
// nothing waits for a storage that will never come.
bool WebPreferenceStore::WriteChanges(PreferenceChanges& changes, std::string& problem) {
  if (!persistent) return changes = {}, true;
  const auto refused = [&](const std::string& cause) {
    problem = "the browser's storage refuses it: " + cause;
    return false;
  };
  if (changes.deleteAll) {
    const nlohmann::json entries = StoredEntries();
    if (entries.is_object())
      for (const auto& [key, text] : entries.items())
        if (std::string cause = Write(key, std::nullopt); !cause.empty()) return refused(cause);
    changes.deleteAll = false;
  }
  while (!changes.keys.empty()) {
    const auto first = changes.keys.begin();
    if (std::string cause = Write(first->first, first->second); !cause.empty()) return refused(cause);
    changes.keys.erase(first);
  }
  return true;
}

std::string WebPreferenceStore::KeepProblem() const {
  if (!persistent) return "This browser lets the game store nothing";
  if (!HasWaitingChanges()) return {};
  if (WriteProblem().find("QuotaExceededError") != std::string::npos) return "The browser's storage is full";
  return "The browser's storage refuses changes";
}

extern "C" EMSCRIPTEN_KEEPALIVE void grillory_web_storage_changed() {
  if (listening) listening->FollowOtherTab();
}
