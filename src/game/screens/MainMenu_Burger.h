// The main menu: play leads to mode selection; rate us and more fun open the store.
#pragma once

#include <string>

#include "game/screens/BasePanel.h"

class MainMenu_Burger : public BasePanel {
  GRILLORY_BEHAVIOUR(MainMenu_Burger)
 public:
  static constexpr const char* rateUrlPrefix = "market://details?id=";
  static constexpr const char* moreFunUrl = "market://search?q=pub:Wexly+Games+Studio";

  // Setting: the game's package identifier in the store.
  std::string storePackageIdentifier;

  void PlayBtnClicked();
  void RateUsBtnClicked();
  void MorefunBtnClicked();

  void Start() override;
};
