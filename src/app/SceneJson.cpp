// Size- and depth-limited reading of scene JSON.
#include "app/SceneJson.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <span>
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

// The size and hash of a text taken in pieces: FNV-1a's start and prime over 8-byte words, each
// step folding the high half back into the low one, so every word reaches every bit. It tells an
// edited text from the one a form was made from; it guards against no one.
class TextStamp {
 public:
  void Add(std::span<const std::uint8_t> bytes) {
    size += bytes.size();
    std::size_t i = 0;
    while (filled != 0 && i < bytes.size()) Take(bytes[i++]);
    for (; i + 8 <= bytes.size(); i += 8) Mix(WordAt(bytes.data() + i));
    while (i < bytes.size()) Take(bytes[i++]);
  }
  std::uint64_t Size() const { return size; }
  std::uint64_t Hash() const {
    TextStamp last = *this;
    if (last.filled != 0) last.Mix(last.word);
    last.Mix(size);
    return last.hash;
  }

  // The 8 bytes at `bytes`, the lowest first.
  static std::uint64_t WordAt(const std::uint8_t* bytes) {
    std::uint64_t value = 0;
    std::memcpy(&value, bytes, sizeof value);
    if constexpr (std::endian::native == std::endian::big) value = __builtin_bswap64(value);
    return value;
  }

 private:
  void Take(std::uint8_t byte) {
    word |= std::uint64_t{byte} << (8 * filled);
    if (++filled < 8) return;
    Mix(word);
    word = 0;
    filled = 0;
  }
  void Mix(std::uint64_t value) {
    hash = (hash ^ value) * 0x100000001b3u;
    hash ^= hash >> 32;
  }

  std::uint64_t hash = 0xcbf29ce484222325u;
  std::uint64_t size = 0;
  std::uint64_t word = 0;
  int filled = 0;
};

void AppendWord(std::vector<std::uint8_t>& bytes, std::uint64_t word) {
  for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<std::uint8_t>(word >> (8 * i)));
}

// True when `form` carries its mark and the stamp of the text `file` holds now.
bool MadeFromFile(const std::vector<std::uint8_t>& form, const std::filesystem::path& file) {
  if (form.size() <= kStampBytes || !std::equal(kBinaryMark, kBinaryMark + kMarkBytes, form.begin())) return false;
  TextStamp stamp;
  std::string unread;
  const auto take = [&stamp](std::span<const std::uint8_t> piece) { stamp.Add(piece); };
  return ReadFilePieces(file, kSceneFileBytes, take, unread) &&
         stamp.Size() == TextStamp::WordAt(form.data() + kMarkBytes) &&
         stamp.Hash() == TextStamp::WordAt(form.data() + kMarkBytes + 8);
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
  TextStamp stamp;
  stamp.Add(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  std::vector<std::uint8_t> form(kBinaryMark, kBinaryMark + kMarkBytes);
  AppendWord(form, stamp.Size());
  AppendWord(form, stamp.Hash());
  json::to_cbor(document, form);
  return form;
}

bool ReadSceneForm(const std::filesystem::path& file, json& document) {
  std::string absent;
  const std::optional<std::vector<std::uint8_t>> form = ReadFileBytes(SceneBinaryFile(file), kSceneFileBytes, absent);
  if (!form || !MadeFromFile(*form, file)) return false;
  LimitedDocument reader(document);
  if (json::sax_parse(form->begin() + kStampBytes, form->end(), &reader, json::input_format_t::cbor)) return true;
  document = json();
  return false;
}
