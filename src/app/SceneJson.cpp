// Size- and depth-limited reading of scene JSON.
#include "app/SceneJson.h"

#include <fstream>
#include <sstream>

bool ReadSceneFile(const std::filesystem::path& file, std::string& text, std::string& problem) {
  std::error_code error;
  if (std::filesystem::is_directory(file, error)) return problem = "is a directory, not a scene file", false;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (!error && size > kSceneFileBytes)
    return problem = "is larger than " + std::to_string(kSceneFileBytes >> 20) + " MiB, the most a scene file may be",
           false;
  std::ifstream in(file, std::ios::binary);
  if (!in) return problem = "cannot be read", false;
  std::stringstream contents;
  contents << in.rdbuf();
  text = contents.str();
  if (text.size() > kSceneFileBytes)
    return problem = "is larger than " + std::to_string(kSceneFileBytes >> 20) + " MiB, the most a scene file may be",
           false;
  return true;
}

bool ParseSceneJson(const std::string& text, nlohmann::json& document, std::string& problem) {
  using nlohmann::json;
  bool tooDeep = false;
  // The parser itself keeps its nesting on the heap; anything deeper than the limit is
  // dropped as it is read, so the document never holds it.
  const json::parser_callback_t limit = [&tooDeep](int depth, json::parse_event_t event, json&) {
    const bool opens = event == json::parse_event_t::object_start || event == json::parse_event_t::array_start;
    if (opens && depth >= kSceneJsonDepth) tooDeep = true;
    return !tooDeep;
  };
  document = json::parse(text, limit, false);
  if (tooDeep)
    return problem = "nests lists and objects deeper than " + std::to_string(kSceneJsonDepth) + " levels", false;
  if (document.is_discarded()) return problem = "not valid JSON", false;
  return true;
}
