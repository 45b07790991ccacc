// The screens of the game, one value per panel, and their names as the log prints them.
#pragma once

#include <string>

enum class GameState {
  MainMenu = 0,
  ModeSelection = 1,
  CalenderScene = 2,
  CareerMode = 3,
  TimerMode = 4,
  MakerMode = 5,
  ScoreBoard = 6,
  ItemUnlocked = 7,
};

// "MainMenu", "ModeSelection", ...; "GameState(9)" for a value no screen has.
std::string GameStateName(GameState state);
