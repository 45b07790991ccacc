// A material: a name, the shader it stands for, its texture slots by property name
// ("_MainTex", "_MaskTex") and the render queue that orders drawing. Shared by renderers;
// copying one gives an independent material that shares the textures.
//
// NOTE: shaders are not run. The slots a material has are declared when it is made; the
// renderer draws the "_MainTex" picture and ignores the others.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/resources/Texture2D.h"

class Material {
 public:
  static constexpr const char* MainTexture = "_MainTex";

  std::string name;
  std::string shader;
  // Lower queues draw first, underneath.
  int renderQueue = 2000;

  // An unlit material with one "_MainTex" slot.
  Material();
  Material(std::string shaderName, const std::vector<std::string>& textureProperties);

  bool HasProperty(const std::string& property) const;
  // Null for an empty slot or a property the material does not have.
  std::shared_ptr<Texture2D> GetTexture(const std::string& property) const;
  // A property the material does not have is left alone, as a shader without it would.
  void SetTexture(const std::string& property, std::shared_ptr<Texture2D> texture);
  std::shared_ptr<Texture2D> mainTexture() const { return GetTexture(MainTexture); }

 private:
  std::map<std::string, std::shared_ptr<Texture2D>> textures;
};
