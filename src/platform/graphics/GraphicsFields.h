// Scene-file binding of the rendering field types. Include it only in .cpp files.
//
//   layer mask: an integer of layer bits           "paintLayerMask": 256
//   material:   an object; its "textures" keys are the material's slots, each a texture
//               path or null         {"name": "CanvasDefault", "shader": "Unlit",
//                                     "renderQueue": 2000, "textures": {"_MainTex": null}}
//   mesh:       made by code only; a scene file can give null
#pragma once

#include <memory>

#include "platform/graphics/LayerMask.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/Mesh.h"
#include "platform/resources/ResourceFields.h"

template <>
struct FieldTraits<LayerMask> {
  static void Remap(LayerMask&, const ObjectRemap&) {}
  static std::string Bind(LayerMask& field, const nlohmann::json& value, SceneBindContext&);
};

std::string BindMaterial(std::shared_ptr<Material>& field, const nlohmann::json& value, SceneBindContext& context);

template <>
struct FieldTraits<std::shared_ptr<Material>> {
  static void Remap(std::shared_ptr<Material>&, const ObjectRemap&) {}
  static std::string Bind(std::shared_ptr<Material>& field, const nlohmann::json& value, SceneBindContext& context) {
    return BindMaterial(field, value, context);
  }
};

template <>
struct FieldTraits<std::shared_ptr<Mesh>> {
  static void Remap(std::shared_ptr<Mesh>&, const ObjectRemap&) {}
  static std::string Bind(std::shared_ptr<Mesh>& field, const nlohmann::json& value, SceneBindContext&);
};
