// The names of the screens' states.
#include "game/screens/GameState.h"

#include <string>

std::string GameStateName(GameState state) {
  const auto index = static_cast<std::size_t>(state);
  if (index < kGameStateNames.size()) return kGameStateNames[index];
  return "GameState(" + std::to_string(static_cast<int>(state)) + ")";
}
