// The binders of the rendering field types: layer masks, materials and meshes.
#include "platform/graphics/GraphicsFields.h"

#include "platform/scene/ReflectJson.h"

// Turns scene JSON into values for rendering fields and answers with an empty string on success or
// an error text. BindMaterial builds a separate Material and assigns it to the field last, so a
// refused setting leaves the field as it was. Null clears a material or mesh field, while a layer
// mask must be an integer.
std::string BindMaterial(std::shared_ptr<Material>& field, const nlohmann::json& value, SceneBindContext& context) {
  if (value.is_null()) return field = nullptr, "";
  if (!value.is_object()) return "expected a material object";
  for (const auto& [key, entry] : value.items())
    if (key != "name" && key != "shader" && key != "renderQueue" && key != "textures")
      return "material has no setting '" + key + "' (name, shader, renderQueue, textures)";
  // An absent "textures" counts as an empty object, but an explicit null is refused by the check
  // below.
  const nlohmann::json textures = value.value("textures", nlohmann::json::object());
  if (!textures.is_object()) return "material 'textures': expected an object of property name -> texture path";
  std::vector<std::string> properties;
  for (const auto& [property, path] : textures.items()) properties.push_back(property);
  // Slots can only be declared here, because SetTexture ignores unknown names. Without "textures"
  // the material has no slot at all, not even "_MainTex", unlike a default-made Material.
  auto material = std::make_shared<Material>("Unlit", properties);
  std::string error;
  if (value.contains("name") &&
      !(error = FieldTraits<std::string>::Bind(material->name, value["name"], context)).empty())
    return "material 'name': " + error;
  if (value.contains("shader") &&
      !(error = FieldTraits<std::string>::Bind(material->shader, value["shader"], context)).empty())
    return "material 'shader': " + error;
  if (value.contains("renderQueue") &&
      !(error = FieldTraits<int>::Bind(material->renderQueue, value["renderQueue"], context)).empty())
    return "material 'renderQueue': " + error;
  for (const auto& [property, path] : textures.items()) {
    std::shared_ptr<Texture2D> texture;
    error = FieldTraits<std::shared_ptr<Texture2D>>::Bind(texture, path, context);
    if (!error.empty()) return "material texture '" + property + "': " + error;
    material->SetTexture(property, texture);
  }
  field = std::move(material);
  return "";
}

std::string FieldTraits<LayerMask>::Bind(LayerMask& field, const nlohmann::json& value, SceneBindContext&) {
  // 256 is bit 8, so that mask contains layer 8 alone; -1 sets every bit. A number written as
  // 256.0 is a float and is refused.
  if (!value.is_number_integer()) return "expected a layer mask (an integer of layer bits)";
  field.value = value.get<int>();
  return "";
}

std::string FieldTraits<std::shared_ptr<Mesh>>::Bind(std::shared_ptr<Mesh>& field, const nlohmann::json& value,
                                                     SceneBindContext&) {
  if (!value.is_null()) return "meshes are made by code; a scene file can only give null";
  field = nullptr;
  return "";
}
