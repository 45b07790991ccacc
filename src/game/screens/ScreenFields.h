// Scene-file binding of the screens' enumerations by name: "state": "ModeSelection",
// "mode": "Templates". Include it only in .cpp files that register such fields.
#pragma once

#include "game/screens/GameNavigationController.h"
#include "game/screens/GameState.h"
#include "platform/ui/UIFields.h"

template <>
struct FieldTraits<GameState> {
  static void Remap(GameState&, const ObjectRemap&) {}
  static std::string Bind(GameState& field, const nlohmann::json& value, SceneBindContext&) {
    return BindNamedEnum(field, value, kGameStateNames);
  }
};

template <>
struct FieldTraits<GameNavigationController::Mode> {
  static void Remap(GameNavigationController::Mode&, const ObjectRemap&) {}
  static std::string Bind(GameNavigationController::Mode& field, const nlohmann::json& value, SceneBindContext&) {
    return BindNamedEnum(field, value, {"Templates", "Objects"});
  }
};
