// Material texture slots.
#include "platform/graphics/Material.h"

// Keeps textures in a map whose keys the constructor fixes; later calls look slots up with find,
// so neither reading nor setting adds one.
Material::Material() : Material("Unlit", {MainTexture}) {}

Material::Material(std::string shaderName, const std::vector<std::string>& textureProperties)
    : shader(std::move(shaderName)) {
  for (const std::string& property : textureProperties) textures[property] = nullptr;
}

bool Material::HasProperty(const std::string& property) const { return textures.contains(property); }

std::shared_ptr<Texture2D> Material::GetTexture(const std::string& property) const {
  auto slot = textures.find(property);
  // Null can mean an empty slot or a missing one; HasProperty tells the two apart.
  return slot == textures.end() ? nullptr : slot->second;
}

void Material::SetTexture(const std::string& property, std::shared_ptr<Texture2D> texture) {
  auto slot = textures.find(property);
  if (slot != textures.end()) slot->second = std::move(texture);
}
