// Reading and merging included scene files.
#include "app/SceneIncludes.h"

#include <set>
#include <utility>

#include "app/SceneJson.h"
#include "platform/resources/Resources.h"

using nlohmann::json;

namespace {

constexpr int kMaximumDepth = 8;
// Files included in all, counting each time a file is included: a few files that each
// include the next ten times would otherwise read one file a hundred thousand times.
constexpr int kMostIncludes = 256;

// The includes being expanded (to find loops) and how many were read so far.
struct Expansion {
  // Only the chain of includes now being expanded, not every file read so far, so two files may
  // both include a third without it counting as a loop.
  std::set<std::string> open;
  int included = 0;
};

// Declared ahead because Expand and ExpandOne call each other, once per level of nesting.
bool Expand(json& document, const std::string& fileName, Expansion& expansion, int depth,
            std::vector<std::string>& errors);

// The file of an include entry "game/MainMenu.json", or empty when it is not a plain path
// to a .json file inside assets/scenes/.
std::filesystem::path IncludeFile(const std::string& entry) {
  const std::string suffix = ".json";
  // The name must be longer than the suffix, so a bare ".json" is refused too.
  if (entry.size() <= suffix.size() || entry.compare(entry.size() - suffix.size(), suffix.size(), suffix) != 0)
    return {};
  // FileFor takes the name and the suffix apart: "game/MainMenu.json" is asked for as
  // "scenes/game/MainMenu" and ".json".
  return Resources::FileFor("scenes/" + entry.substr(0, entry.size() - suffix.size()), suffix);
}

// An include read from its text, when it has no binary form made from it.
bool ReadIncludeText(const std::filesystem::path& file, const std::string& entry, const std::string& fileName,
                     json& included, std::vector<std::string>& errors) {
  std::string text, problem;
  if (!ReadSceneFile(file, text, problem)) {
    errors.push_back(fileName + ": include '" + entry + "' " + problem);
    return false;
  }
  if (!ParseSceneJson(text, included, problem)) {
    errors.push_back(entry + ": " + problem + " (included from " + fileName + ")");
    return false;
  }
  return true;
}

bool ReadInclude(const std::string& entry, const std::string& fileName, json& included,
                 std::vector<std::string>& errors) {
  const std::filesystem::path file = IncludeFile(entry);
  if (file.empty()) {
    errors.push_back(fileName + ": include '" + entry + "' is not a plain .json path inside the scenes folder");
    return false;
  }
  // The binary form is tried first and fails without a message; the text is then read, and its
  // reader reports what is wrong.
  if (!ReadSceneForm(file, included) && !ReadIncludeText(file, entry, fileName, included, errors)) return false;
  if (!included.is_object()) {
    errors.push_back(entry + ": not a JSON object with \"nodes\" and \"templates\" (included from " + fileName + ")");
    return false;
  }
  return true;
}

// Moves the nodes out of `included`, which must not be read for them afterwards. The caller has
// checked that its section is a list.
void Append(json& document, json& included, const char* section) {
  if (!included.contains(section)) return;
  if (!document.contains(section)) document[section] = json::array();
  json& list = document[section];
  for (json& node : included[section]) list.push_back(std::move(node));
}

bool ExpandOne(json& document, const std::string& entry, const std::string& fileName, Expansion& expansion, int depth,
               std::vector<std::string>& errors) {
  if (expansion.open.count(entry)) {
    errors.push_back(fileName + ": include '" + entry + "' includes itself");
    return false;
  }
  // Counted before reading, so the 257th include is refused unread. The count then stays above the
  // limit, which stops the loops of Expand at every level.
  if (++expansion.included > kMostIncludes) {
    errors.push_back(fileName + ": include '" + entry + "' is one too many: a scene includes at most " +
                     std::to_string(kMostIncludes) + " files in all");
    return false;
  }
  json included;
  if (!ReadInclude(entry, fileName, included, errors)) return false;
  expansion.open.insert(entry);
  const bool ok = Expand(included, entry, expansion, depth + 1, errors);
  // Taken out again once its own includes are done; otherwise a later include of the same file
  // would be reported as a loop.
  expansion.open.erase(entry);
  if (!ok) return false;
  // Both sections are checked before either is appended, so a bad "templates" does not leave the
  // "nodes" of this file in the document.
  for (const char* section : {"nodes", "templates"})
    if (included.contains(section) && !included[section].is_array()) {
      errors.push_back(entry + ": \"" + section + "\" must be a list");
      return false;
    }
  // `included` is already expanded here, so a file's own nodes come before those of its includes:
  // a scene with A that includes a file with B, which includes one with C, ends as A, B, C.
  Append(document, included, "nodes");
  Append(document, included, "templates");
  return true;
}

bool Expand(json& document, const std::string& fileName, Expansion& expansion, int depth,
            std::vector<std::string>& errors) {
  // A document that is not an object passes here; SceneLoader::Build reports it for the scene
  // itself.
  if (!document.is_object() || !document.contains("include")) return true;
  // A copy, since the next line destroys the original. The key has to go because
  // SceneLoader::Build reports any section it does not know.
  const json list = document["include"];
  document.erase("include");
  if (depth > kMaximumDepth) {
    errors.push_back(fileName + ": includes nest deeper than " + std::to_string(kMaximumDepth));
    return false;
  }
  if (!list.is_array()) {
    errors.push_back(fileName + ": \"include\" must be a list of file names");
    return false;
  }
  bool ok = true;
  for (const json& entry : list) {
    if (!entry.is_string()) {
      errors.push_back(fileName + ": \"include\" entries must be file names");
      ok = false;
      continue;
    }
    // ExpandOne stands left of the && so that it runs even after an earlier entry failed, and one
    // load reports the problems of all entries.
    ok = ExpandOne(document, entry.get<std::string>(), fileName, expansion, depth, errors) && ok;
    if (expansion.included > kMostIncludes) break;
  }
  return ok;
}

}  // namespace

bool ExpandSceneIncludes(json& document, const std::string& fileName, std::vector<std::string>& errors) {
  Expansion expansion;
  return Expand(document, fileName, expansion, 0, errors);
}
