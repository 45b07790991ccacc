// Scene-file binding of resource fields: a texture field is written as its resource path.
#pragma once

#include "platform/resources/Resources.h"
#include "platform/scene/Reflect.h"

template <>
struct FieldTraits<std::shared_ptr<Texture2D>> {
  static void Remap(std::shared_ptr<Texture2D>&, const ObjectRemap&) {}
  static std::string Bind(std::shared_ptr<Texture2D>& field, const nlohmann::json& value, SceneBindContext&);
};
