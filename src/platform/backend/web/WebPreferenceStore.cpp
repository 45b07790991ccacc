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
std::optional<std::variant<int, std::string>> Decode(const std::string& text) {
  if (text.empty()) return std::nullopt;
  if (text[0] == 's') return text.substr(1);
  if (text[0] != 'i') return std::nullopt;
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, problem] = std::from_chars(text.data() + 1, end, value);
  if (problem != std::errc() || stop != end || text.size() == 1) return std::nullopt;
  return value;
}

// Writes one key (a null value removes it); "" when stored.
std::string Write(const std::string& key, const std::optional<std::variant<int, std::string>>& value) {
  const std::string name = kPrefix + key;
  if (!value) return Take(web_storage_write(name.c_str(), "", 1));
  const std::string text = std::visit([](const auto& v) { return Encode(v); }, *value);
  return Take(web_storage_write(name.c_str(), text.c_str(), 0));
}
}  // namespace

WebPreferenceStore::WebPreferenceStore(WarningSink onWarning) : onWarning(std::move(onWarning)) {
  persistent = web_storage_usable() != 0;
  if (!persistent) {
    this->onWarning("preferences: the browser gives this page no storage; settings will not be kept after this run");
    return;
  }
  Load();
  listening = this;
  web_storage_listen(kPrefix);
}

WebPreferenceStore::~WebPreferenceStore() {
  if (listening == this) listening = nullptr;
}

void WebPreferenceStore::FollowOtherTab() {
  values.clear();
  Load();
  for (const auto& [key, value] : waiting) {
    if (value) values[key] = *value;
    else values.erase(key);
  }
}

void WebPreferenceStore::Load() {
  const nlohmann::json entries = nlohmann::json::parse(Take(web_storage_entries(kPrefix)), nullptr, false);
  if (!entries.is_object()) return;
  std::vector<std::string> damaged;
  for (const auto& [key, text] : entries.items()) {
    const auto value = text.is_string() ? Decode(text.get<std::string>()) : std::nullopt;
    if (value) values[key] = *value;
    else damaged.push_back(key);
  }
  if (damaged.empty()) return;
  std::string names;
  for (const std::string& key : damaged) {
    names += (names.empty() ? "\"" : ", \"") + key + "\"";
    Write(key, std::nullopt);
  }
  onWarning("preferences: dropped " + names + " from the browser's storage: not a value this game wrote");
}

std::vector<std::string> WebPreferenceStore::WaitingKeys() const {
  std::vector<std::string> keys;
  for (const auto& [key, value] : waiting) keys.push_back(key);
  return keys;
}

bool WebPreferenceStore::WriteWaiting() {
  while (!waiting.empty()) {
    const auto first = waiting.begin();
    if (std::string problem = Write(first->first, first->second); !problem.empty())
      return writeProblem = "the browser's storage refuses it: " + problem, false;
    waiting.erase(first);
  }
  writeProblem.clear();
  return true;
}

void WebPreferenceStore::Change(const std::string& key, std::optional<Value> value) {
  if (value) values[key] = *value;
  else values.erase(key);
  // Without the browser's storage the values live in memory alone (said once at start): nothing
  // waits for a storage that will never come.
  if (!persistent) return;
  waiting[key] = std::move(value);
  WriteWaiting();
}

int WebPreferenceStore::GetInt(const std::string& key, int defaultValue) {
  const auto found = values.find(key);
  if (found == values.end() || !std::holds_alternative<int>(found->second)) return defaultValue;
  return std::get<int>(found->second);
}

void WebPreferenceStore::SetInt(const std::string& key, int value) { Change(key, value); }

std::string WebPreferenceStore::GetString(const std::string& key, const std::string& defaultValue) {
  const auto found = values.find(key);
  if (found == values.end() || !std::holds_alternative<std::string>(found->second)) return defaultValue;
  return std::get<std::string>(found->second);
}

void WebPreferenceStore::SetString(const std::string& key, const std::string& value) { Change(key, value); }

bool WebPreferenceStore::HasKey(const std::string& key) { return values.count(key) != 0; }

void WebPreferenceStore::DeleteKey(const std::string& key) { Change(key, std::nullopt); }

// Every key becomes a waiting removal, so a storage that refuses some keeps them in order.
void WebPreferenceStore::DeleteAll() {
  std::vector<std::string> keys;
  for (const auto& [key, value] : values) keys.push_back(key);
  for (const std::string& key : keys) Change(key, std::nullopt);
}

std::vector<PreferenceStore::Entry> WebPreferenceStore::List() {
  std::vector<Entry> entries;
  for (const auto& [key, value] : values) {
    if (std::holds_alternative<int>(value)) entries.push_back({key, true, std::to_string(std::get<int>(value))});
    else entries.push_back({key, false, std::get<std::string>(value)});
  }
  return entries;
}

std::string WebPreferenceStore::KeepProblem() const {
  if (!persistent) return "This browser lets the game store nothing";
  if (waiting.empty()) return {};
  if (writeProblem.find("QuotaExceededError") != std::string::npos) return "The browser's storage is full";
  return "The browser's storage refuses changes";
}

extern "C" EMSCRIPTEN_KEEPALIVE void grillory_web_storage_changed() {
  if (listening) listening->FollowOtherTab();
}
