// Scene-file binding of the canvas's own field types: 32-bit colours ("#FF0000" or
// "#FF000080", or [r, g, b, a] in 0..1, each channel truncated to its byte), the draw mode
// and the texture filter mode by name. Include it only in .cpp files.
#pragma once

#include "canvas/DrawMode1.h"
#include "platform/render/Rgba.h"
#include "platform/resources/Texture2D.h"
#include "platform/ui/UIFields.h"

template <>
struct FieldTraits<Rgba> {
  static void Remap(Rgba&, const ObjectRemap&) {}
  static std::string Bind(Rgba& field, const nlohmann::json& value, SceneBindContext&) {
    Color color;
    if (std::string error = BindColor(color, value); !error.empty()) return error;
    auto byte = [](float channel) { return static_cast<std::uint8_t>(std::clamp(channel, 0.0f, 1.0f) * 255.0f); };
    field = {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
    return "";
  }
};

template <>
struct FieldTraits<DrawMode1> {
  static void Remap(DrawMode1&, const ObjectRemap&) {}
  static std::string Bind(DrawMode1& field, const nlohmann::json& value, SceneBindContext&) {
    return BindNamedEnum(field, value, {"Default", "CustomBrush", "FloodFill", "Pattern"});
  }
};

template <>
struct FieldTraits<FilterMode> {
  static void Remap(FilterMode&, const ObjectRemap&) {}
  static std::string Bind(FilterMode& field, const nlohmann::json& value, SceneBindContext&) {
    return BindNamedEnum(field, value, {"point", "bilinear"});
  }
};
