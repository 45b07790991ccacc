// Scene-file binding of clip fields: a clip field is written as its sound path ("sounds/coins"),
// or null for no clip.
#pragma once

#include "platform/audio/AudioClips.h"
#include "platform/scene/Reflect.h"

template <>
struct FieldTraits<std::shared_ptr<AudioClip>> {
  static void Remap(std::shared_ptr<AudioClip>&, const ObjectRemap&) {}
  static std::string Bind(std::shared_ptr<AudioClip>& field, const nlohmann::json& value, SceneBindContext&);
};
