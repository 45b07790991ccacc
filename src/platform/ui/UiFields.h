// Scene-file binding of the UI toolkit's own field types: 2D vectors, named enumerations
// (eases, styles, alignments are written by name, e.g. "easeInOut") and event bindings
// ({"target": "Panel/Menu", "type": "ModeSelection", "method": "BtnPressed", "passOwnNode": false}).
// Include it only in .cpp files, after the headers of the types it binds.
#pragma once

#include <initializer_list>
#include <string>

#include "platform/resources/ResourceFields.h"
#include "platform/scene/Reflect.h"
#include "platform/ui/Easing.h"
#include "platform/ui/EventBinding.h"

// Binds an enumeration written as one of `names`, in the order of its values.
template <class E>
std::string BindNamedEnum(E& field, const nlohmann::json& value, std::initializer_list<const char*> names) {
  std::string allowed;
  // The position in `names` is cast straight to the enum, so the values must run from 0 without
  // gaps: the third name yields value 2.
  int index = 0;
  for (const char* name : names) {
    // The comma expression assigns the field first and then returns the empty string, which means
    // success. Without a match the field keeps its old value.
    if (value.is_string() && value.get<std::string>() == name) return field = static_cast<E>(index), "";
    // The test of index++ does two jobs: it leaves the comma off the first name and advances the
    // index for the next one.
    allowed += (index++ ? ", \"" : "\"") + std::string(name) + "\"";
  }
  return "expected one of " + allowed;
}

template <>
struct FieldTraits<Vector2> {
  // A vector holds no object reference, so there is nothing to remap.
  static void Remap(Vector2&, const ObjectRemap&) {}
  static std::string Bind(Vector2& field, const nlohmann::json& value, SceneBindContext&) {
    // The order matters: the size is checked before the elements are indexed, because indexing a
    // const JSON array past its end is undefined.
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
      return "expected [x, y]";
    field = {value[0].get<float>(), value[1].get<float>()};
    return "";
  }
};

template <>
struct FieldTraits<Ease> {
  static void Remap(Ease&, const ObjectRemap&) {}
  static std::string Bind(Ease& field, const nlohmann::json& value, SceneBindContext&) {
    // The string check must come first, since get<std::string> throws on any other JSON type.
    if (value.is_string() && Easing::Parse(value.get<std::string>(), field)) return "";
    return "expected one of \"linear\", \"easeIn\", \"easeOut\", \"easeInOut\", \"bounce\", \"back\"";
  }
};

template <>
struct FieldTraits<EventBinding> {
  // Only the target refers to a node; the type and method are kept as text and need no remapping.
  static void Remap(EventBinding& field, const ObjectRemap& remap) { RemapRef(field.target, remap); }
  static std::string Bind(EventBinding& field, const nlohmann::json& value, SceneBindContext& context) {
    if (!value.is_object()) return "expected {\"target\": node path, \"method\": name}";
    // Unknown keys are refused so that a misspelt optional key, such as "passOwnnode", is reported
    // and does not silently leave the default in place.
    for (const auto& [key, entry] : value.items())
      if (key != "target" && key != "type" && key != "method" && key != "passOwnNode")
        return "unknown key '" + key + "' (expected target, type, method, passOwnNode)";
    // Both keys are tested with contains before they are read, because operator[] on a const JSON
    // object requires the key to exist.
    if (!value.contains("target") || !value.contains("method") || !value["method"].is_string())
      return "a call needs a \"target\" node path and a \"method\" name";
    // The binding is built aside and moved into the field only after every check passes, so a
    // failed bind leaves the field unchanged.
    EventBinding bound;
    if (std::string error = FieldTraits<Ref<Node>>::Bind(bound.target, value["target"], context); !error.empty())
      return "target: " + error;
    bound.method = value["method"].get<std::string>();
    if (value.contains("type")) {
      if (!value["type"].is_string()) return "type: expected a behaviour type name";
      bound.type = value["type"].get<std::string>();
      // Naming a type lets a wrong method name fail here, at binding time. Without a type the
      // method name is accepted unchecked.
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
};
