// Scene-file binding of clip fields: a clip field is written as its sound path ("sounds/coins"),
// or null for no clip.
#pragma once

#include "platform/audio/AudioClips.h"
#include "platform/scene/Reflect.h"

template <>
struct FieldTraits<std::shared_ptr<AudioClip>> {
  static void Remap(std::shared_ptr<AudioClip>&, const ObjectRemap&) {}
  static std::string Bind(std::shared_ptr<AudioClip>& field, const nlohmann::json& value, SceneBindContext&) {
    if (value.is_null()) return field = nullptr, "";
    if (!value.is_string()) return "expected a sound path";
    std::string error;
    field = AudioClips::Load(value.get<std::string>(), &error);
    return field ? "" : error;
  }
};
