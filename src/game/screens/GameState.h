// The screens of the game, one value per panel, and their names as the log and the scene files
// write them. Each name is written once, in GRILLORY_GAME_STATES; the values count from 0 in
// that order (MainMenu = 0 ... ItemUnlocked = 7,
// BurgerEating = 8).
#pragma once

#include <array>
#include <string>

#define GRILLORY_GAME_STATES(STATE) \
  STATE(MainMenu)                   \
  STATE(ModeSelection)              \
  STATE(CalenderScene)              \
  STATE(CareerMode)                 \
  STATE(TimerMode)                  \
  STATE(MakerMode)                  \
  STATE(ScoreBoard)                 \
  STATE(ItemUnlocked)               \
  STATE(BurgerEating)

#define GRILLORY_GAME_STATE_VALUE(name) name,
enum class GameState { GRILLORY_GAME_STATES(GRILLORY_GAME_STATE_VALUE) };
#undef GRILLORY_GAME_STATE_VALUE

#define GRILLORY_GAME_STATE_NAME(name) #name,
// The names in the order of the values: kGameStateNames[int(GameState::TimerMode)] is "TimerMode".
inline constexpr std::array kGameStateNames = {GRILLORY_GAME_STATES(GRILLORY_GAME_STATE_NAME)};
#undef GRILLORY_GAME_STATE_NAME

// "MainMenu", "ModeSelection", ...; "GameState(9)" for a value no screen has.
std::string GameStateName(GameState state);
