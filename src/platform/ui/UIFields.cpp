// The binders of the UI toolkit's field types.
#include "platform/ui/UIFields.h"

#include "platform/scene/ReflectJson.h"

// Turns scene file JSON into field values. Each binder returns an empty string on success and
// otherwise a message saying what was expected. Enumerations are matched by exact name, and the
// position in the list becomes the value.
std::string BindName(int& index, const nlohmann::json& value, std::span<const char* const> names) {
  std::string allowed;
  int at = 0;
  for (const char* name : names) {
    // The comma sets `index` and returns the empty string, so `index` is untouched when nothing
    // matches.
    if (value.is_string() && value.get<std::string>() == name) return index = at, "";
    allowed += (at++ ? ", \"" : "\"") + std::string(name) + "\"";
  }
  return "expected one of " + allowed;
}

std::string FieldTraits<Vector2>::Bind(Vector2& field, const nlohmann::json& value, SceneBindContext&) {
  if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
    return "expected [x, y]";
  field = {value[0].get<float>(), value[1].get<float>()};
  return "";
}

std::string FieldTraits<Ease>::Bind(Ease& field, const nlohmann::json& value, SceneBindContext&) {
  if (value.is_string() && Easing::Parse(value.get<std::string>(), field)) return "";
  return "expected one of \"linear\", \"easeIn\", \"easeOut\", \"easeInOut\", \"bounce\", \"back\"";
}

std::string FieldTraits<EventBinding>::Bind(EventBinding& field, const nlohmann::json& value,
                                            SceneBindContext& context) {
  if (!value.is_object()) return "expected {\"target\": node path, \"method\": name}";
  // Refusing unknown keys reports a misspelt optional key, which would otherwise be ignored
  // without notice.
  for (const auto& [key, entry] : value.items())
    if (key != "target" && key != "type" && key != "method" && key != "passOwnNode")
      return "unknown key '" + key + "' (expected target, type, method, passOwnNode)";
  if (!value.contains("target") || !value.contains("method") || !value["method"].is_string())
    return "a call needs a \"target\" node path and a \"method\" name";
  // Filled aside and moved into `field` at the end, so a failure halfway leaves the field as it
  // was.
  EventBinding bound;
  if (std::string error = FieldTraits<Ref<Node>>::Bind(bound.target, value["target"], context); !error.empty())
    return "target: " + error;
  bound.method = value["method"].get<std::string>();
  // Only a call that names its type can have its method checked here; without one, a wrong method
  // name passes binding.
  if (value.contains("type")) {
    if (!value["type"].is_string()) return "type: expected a behaviour type name";
    bound.type = value["type"].get<std::string>();
    const TypeInfo* type = TypeInfo::Find(bound.type);
    if (!type) return "type: no behaviour type is named '" + bound.type + "'";
    if (!type->FindMethod(bound.method)) return "method: " + bound.type + " has no method '" + bound.method + "'";
  }
  if (value.contains("passOwnNode")) {
    if (!value["passOwnNode"].is_boolean()) return "passOwnNode: expected true or false";
    bound.passOwnNode = value["passOwnNode"].get<bool>();
  }
  field = std::move(bound);
  return "";
}
