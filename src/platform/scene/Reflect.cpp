// The readers of scene values behind the field binders; the one place the reflection reads JSON.
#include "platform/scene/Reflect.h"

#include <cstdio>
#include <nlohmann/json.hpp>

// Checks JSON values from a scene and converts them into field values. Each Bind function returns
// an empty text on success or a message saying what was wrong, and the scalar, text, vector and
// colour readers write the field only after the whole value has passed, so a refused value leaves
// the old one. BindList and BindNodePath hand part of the work to the caller's functions or
// context.
std::string BindBool(bool& field, const nlohmann::json& value) {
  if (!value.is_boolean()) return "expected true or false";
  field = value.get<bool>();
  return "";
}

std::string BindInteger(std::int64_t& field, const nlohmann::json& value, std::int64_t least, std::int64_t most) {
  if (!value.is_number_integer()) return "expected an integer";
  // The library keeps non-negative numbers it parses as unsigned, so these are compared unsigned:
  // 9223372036854775808 is refused for exceeding `most`, where a signed read would turn it
  // negative.
  const bool fits = value.is_number_unsigned()
                        ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(most)
                        : value.get<std::int64_t>() >= least && value.get<std::int64_t>() <= most;
  if (!fits) return "expected an integer from " + std::to_string(least) + " to " + std::to_string(most);
  field = value.get<std::int64_t>();
  return "";
}

std::string BindNumber(double& field, const nlohmann::json& value) {
  if (!value.is_number()) return "expected a number";
  field = value.get<double>();
  return "";
}

std::string FormatNumber(double number) { return nlohmann::json(number).dump(); }

std::string BindText(std::string& field, const nlohmann::json& value) {
  if (!value.is_string()) return "expected a text";
  field = value.get<std::string>();
  return "";
}

std::string BindNodePath(Node*& node, std::string& path, const nlohmann::json& value, SceneBindContext& context) {
  // Cleared first, so that null, which counts as success, leaves no node behind.
  node = nullptr;
  if (value.is_null()) return "";
  if (!value.is_string()) return "expected a node path";
  path = value.get<std::string>();
  std::string error;
  node = context.ResolveNode(path, error);
  return node ? "" : error;
}

std::string BindList(const nlohmann::json& value, const std::function<void(std::size_t count)>& resize,
                     const std::function<std::string(std::size_t index, const nlohmann::json& entry)>& entry) {
  if (!value.is_array()) return "expected a list";
  resize(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    // Binding stops at the first bad entry; in nested lists the prefixes add up, as in "entry 2:
    // entry 0: expected a number".
    std::string error = entry(i, value[i]);
    if (!error.empty()) return "entry " + std::to_string(i) + ": " + error;
  }
  return "";
}

std::string BindVector3(Vector3& field, const nlohmann::json& value) {
  if (!value.is_array() || value.size() < 2 || value.size() > 3) return "expected [x, y] or [x, y, z]";
  for (const auto& component : value)
    if (!component.is_number()) return "expected numbers in [x, y, z]";
  field = {value[0].get<float>(), value[1].get<float>(), value.size() == 3 ? value[2].get<float>() : 0.0f};
  return "";
}

// Colours are "#RRGGBB" or "#RRGGBBAA", or [r, g, b(, a)] in [0, 1].
std::string BindColor(Color& field, const nlohmann::json& value) {
  if (value.is_string()) {
    const std::string text = value.get<std::string>();
    unsigned r = 0, g = 0, b = 0, a = 255;
    int consumed = 0;
    // %n is not counted in the result of sscanf; it reports how far parsing got. "#FF800G" still
    // yields three numbers but stops after 6 of 7 characters, so the check below refuses it.
    const bool ok = (text.size() == 7 && std::sscanf(text.c_str(), "#%2x%2x%2x%n", &r, &g, &b, &consumed) == 3) ||
                    (text.size() == 9 && std::sscanf(text.c_str(), "#%2x%2x%2x%2x%n", &r, &g, &b, &a, &consumed) == 4);
    if (!ok || consumed != static_cast<int>(text.size())) return "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"";
    // "#FF8000" gives 1, about 0.502 and 0, with alpha 1 from the preset 255.
    field = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    return "";
  }
  if (!value.is_array() || value.size() < 3 || value.size() > 4) return "expected a colour [r, g, b, a]";
  for (const auto& component : value)
    if (!component.is_number()) return "expected numbers in [r, g, b, a]";
  field = {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
           value.size() == 4 ? value[3].get<float>() : 1.0f};
  return "";
}
