// Size- and depth-limited reading of scene JSON.
#include "app/SceneJson.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <iterator>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/FileBytes.h"

using nlohmann::json;

namespace {

// Builds the document from the parser's events as the library's own reader would (a repeated key
// keeps its last value), and stops at the first list or object that opens deeper than the limit,
// so the document never holds it.
class LimitedDocument {
 public:
  explicit LimitedDocument(json& root) : root(root) {}

  bool tooDeep = false;

  bool null() { return Place(nullptr); }
  bool boolean(bool value) { return Place(value); }
  bool number_integer(json::number_integer_t value) { return Place(value); }
  bool number_unsigned(json::number_unsigned_t value) { return Place(value); }
  bool number_float(json::number_float_t value, const json::string_t&) { return Place(value); }
  bool string(json::string_t& value) { return Place(std::move(value)); }
  bool binary(json::binary_t& value) { return Place(json::binary(std::move(value))); }
  bool start_object(std::size_t) { return Open(json::value_t::object); }
  bool start_array(std::size_t) { return Open(json::value_t::array); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }
  bool key(json::string_t& name) {
    member = &(*open.back())[std::move(name)];
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

 private:
  // The new value's place: the root, the next entry of the open list, or the open object's member.
  json* Put(json value) {
    if (open.empty()) return &(root = std::move(value));
    json& container = *open.back();
    if (container.is_array()) return &container.emplace_back(std::move(value));
    return &(*member = std::move(value));
  }
  template <typename Value>
  bool Place(Value&& value) {
    Put(json(std::forward<Value>(value)));
    return true;
  }
  bool Open(json::value_t type) {
    if (open.size() >= static_cast<std::size_t>(kSceneJsonDepth)) return tooDeep = true, false;
    open.push_back(Put(json(type)));
    return true;
  }
  bool Close() {
    open.pop_back();
    return true;
  }

  json& root;
  std::vector<json*> open;
  json* member = nullptr;
};

// The text as the parser reads it, with each run of white space outside texts shortened to its
// first character: the grammar gives a run the same meaning as one, and scene files are two
// thirds indentation, which the parser would otherwise take a character at a time.
class ShortenedSpaces {
 public:
  using iterator_category = std::forward_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  ShortenedSpaces(const char* at, const char* end) : at(at), end(end) {}

  reference operator*() const { return *at; }
  ShortenedSpaces& operator++() {
    const char c = *at++;
    if (inText) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inText = false;
    } else if (c == '"') {
      inText = true;
    } else if (IsSpace(c)) {
      while (at != end && IsSpace(*at)) ++at;
    }
    return *this;
  }
  ShortenedSpaces operator++(int) {
    ShortenedSpaces before = *this;
    ++*this;
    return before;
  }
  bool operator==(const ShortenedSpaces& other) const { return at == other.at; }

 private:
  static bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

  const char* at;
  const char* end;
  bool inText = false;
  bool escaped = false;
};

// A binary form starts with its mark, then the size and the hash of its text, each 8 bytes with
// the lowest byte first.
constexpr char kBinaryMark[] = "GRSCENE1";
constexpr std::size_t kMarkBytes = sizeof kBinaryMark - 1;
constexpr std::size_t kStampBytes = kMarkBytes + 16;

// A hash of the text; a form from another build of the library hashes differently and is only
// passed over.
std::uint64_t TextHash(const std::string& text) { return std::hash<std::string_view>{}(text); }

void AppendWord(std::vector<std::uint8_t>& bytes, std::uint64_t word) {
  for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<std::uint8_t>(word >> (8 * i)));
}

std::uint64_t WordAt(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  std::uint64_t word = 0;
  for (int i = 0; i < 8; ++i) word |= std::uint64_t{bytes[at + i]} << (8 * i);
  return word;
}

bool MadeFrom(const std::vector<std::uint8_t>& form, const std::string& text) {
  return form.size() > kStampBytes && std::equal(kBinaryMark, kBinaryMark + kMarkBytes, form.begin()) &&
         WordAt(form, kMarkBytes) == text.size() && WordAt(form, kMarkBytes + 8) == TextHash(text);
}

// The document from the binary form of `file` when there is one made from `text`.
bool ReadBinaryForm(const std::filesystem::path& file, const std::string& text, json& document) {
  std::string absent;
  const std::optional<std::vector<std::uint8_t>> form = ReadFileBytes(SceneBinaryFile(file), kSceneFileBytes, absent);
  if (!form || !MadeFrom(*form, text)) return false;
  LimitedDocument reader(document);
  if (json::sax_parse(form->begin() + kStampBytes, form->end(), &reader, json::input_format_t::cbor)) return true;
  document = json();
  return false;
}

}  // namespace

bool ReadSceneFile(const std::filesystem::path& file, std::string& text, std::string& problem) {
  const std::optional<std::vector<uint8_t>> bytes = ReadFileBytes(file, kSceneFileBytes, problem);
  if (!bytes) return false;
  text.assign(bytes->begin(), bytes->end());
  return true;
}

bool ParseSceneJson(const std::string& text, json& document, std::string& problem) {
  LimitedDocument reader(document);
  const char* end = text.data() + text.size();
  const bool read = json::sax_parse(ShortenedSpaces(text.data(), end), ShortenedSpaces(end, end), &reader);
  if (read) return true;
  document = json();
  problem = reader.tooDeep ? "nests lists and objects deeper than " + std::to_string(kSceneJsonDepth) + " levels"
                           : "not valid JSON";
  return false;
}

std::filesystem::path SceneBinaryFile(const std::filesystem::path& file) {
  std::filesystem::path form = file;
  return form += ".cbor";
}

std::vector<std::uint8_t> SceneBinaryForm(const std::string& text, const json& document) {
  std::vector<std::uint8_t> form(kBinaryMark, kBinaryMark + kMarkBytes);
  AppendWord(form, text.size());
  AppendWord(form, TextHash(text));
  json::to_cbor(document, form);
  return form;
}

bool ReadSceneDocument(const std::filesystem::path& file, const std::string& text, json& document,
                       std::string& problem) {
  return ReadBinaryForm(file, text, document) || ParseSceneJson(text, document, problem);
}
