// Binders for the small value types of scene files.
#include "platform/scene/Reflect.h"

#include <cstdio>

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
    const bool ok = (text.size() == 7 && std::sscanf(text.c_str(), "#%2x%2x%2x%n", &r, &g, &b, &consumed) == 3) ||
                    (text.size() == 9 && std::sscanf(text.c_str(), "#%2x%2x%2x%2x%n", &r, &g, &b, &a, &consumed) == 4);
    if (!ok || consumed != static_cast<int>(text.size())) return "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"";
    field = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    return "";
  }
  if (!value.is_array() || value.size() < 3 || value.size() > 4) return "expected a colour [r, g, b, a]";
  for (const auto& component : value)
    if (!component.is_number()) return "expected numbers in [r, g, b, a]";
  field = {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(), value.size() == 4 ? value[3].get<float>() : 1.0f};
  return "";
}
