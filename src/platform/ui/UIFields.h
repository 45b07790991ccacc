// Scene-file binding of the UI toolkit's own field types: 2D vectors, named enumerations
// (eases, styles, alignments are written by name, e.g. "easeInOut") and event bindings
// ({"target": "Panel/Menu", "type": "ModeSelection", "method": "BtnPressed", "passOwnNode": false}).
// Include it only in .cpp files, after the headers of the types it binds.
#pragma once

#include <initializer_list>
#include <span>
#include <string>

#include "platform/resources/ResourceFields.h"
#include "platform/scene/Reflect.h"
#include "platform/ui/Easing.h"
#include "platform/ui/EventBinding.h"

// The index of `value` among `names`, or what was wrong (UIFields.cpp).
std::string BindName(int& index, const nlohmann::json& value, std::span<const char* const> names);

// Binds an enumeration written as one of `names`, in the order of its values.
template <class E>
std::string BindNamedEnum(E& field, const nlohmann::json& value, std::span<const char* const> names) {
  int index = 0;
  std::string error = BindName(index, value, names);
  if (error.empty()) field = static_cast<E>(index);
  return error;
}
template <class E>
std::string BindNamedEnum(E& field, const nlohmann::json& value, std::initializer_list<const char*> names) {
  return BindNamedEnum(field, value, std::span<const char* const>(names.begin(), names.size()));
}

template <>
struct FieldTraits<Vector2> {
  static void Remap(Vector2&, const ObjectRemap&) {}
  static std::string Bind(Vector2& field, const nlohmann::json& value, SceneBindContext&);
};

template <>
struct FieldTraits<Ease> {
  static void Remap(Ease&, const ObjectRemap&) {}
  static std::string Bind(Ease& field, const nlohmann::json& value, SceneBindContext&);
};

template <>
struct FieldTraits<EventBinding> {
  static void Remap(EventBinding& field, const ObjectRemap& remap) { RemapRef(field.target, remap); }
  static std::string Bind(EventBinding& field, const nlohmann::json& value, SceneBindContext& context);
};
