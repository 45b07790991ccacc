// Size- and depth-limited reading of scene JSON.
#include "app/SceneJson.h"

#include "platform/FileBytes.h"

bool ReadSceneFile(const std::filesystem::path& file, std::string& text, std::string& problem) {
  const std::optional<std::vector<uint8_t>> bytes = ReadFileBytes(file, kSceneFileBytes, problem);
  if (!bytes) return false;
  text.assign(bytes->begin(), bytes->end());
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
