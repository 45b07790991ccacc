// The names of the screens' states.
#include "game/screens/GameState.h"

#include <string>

std::string GameStateName(GameState state) {
  switch (state) {
    case GameState::MainMenu: return "MainMenu";
    case GameState::ModeSelection: return "ModeSelection";
    case GameState::CalenderScene: return "CalenderScene";
    case GameState::CareerMode: return "CareerMode";
    case GameState::TimerMode: return "TimerMode";
    case GameState::MakerMode: return "MakerMode";
    case GameState::ScoreBoard: return "ScoreBoard";
    case GameState::ItemUnlocked: return "ItemUnlocked";
  }
  return "GameState(" + std::to_string(static_cast<int>(state)) + ")";
}
