// The binder of clip fields.
#include "platform/audio/AudioFields.h"

#include "platform/scene/ReflectJson.h"

// Binds a clip field from its JSON value and returns an empty string on success: null clears the
// field, a string goes through the shared clip cache, and a failed load leaves the field null and
// returns the error.
std::string FieldTraits<std::shared_ptr<AudioClip>>::Bind(std::shared_ptr<AudioClip>& field,
                                                          const nlohmann::json& value, SceneBindContext&) {
  if (value.is_null()) return field = nullptr, "";
  if (!value.is_string()) return "expected a sound path";
  std::string error;
  field = AudioClips::Load(value.get<std::string>(), &error);
  return field ? "" : error;
}
