// The binder of texture fields.
#include "platform/resources/ResourceFields.h"

#include "platform/scene/ReflectJson.h"

// Binds a scene value to a shared texture, returning an error text that is empty on success. Null
// clears the field, a non-string leaves it untouched, and a failed load sets it to null.
std::string FieldTraits<std::shared_ptr<Texture2D>>::Bind(std::shared_ptr<Texture2D>& field,
                                                          const nlohmann::json& value, SceneBindContext&) {
  if (value.is_null()) return field = nullptr, "";
  if (!value.is_string()) return "expected a texture path";
  std::string error;
  field = Resources::LoadTexture(value.get<std::string>(), &error);
  return field ? "" : error;
}
