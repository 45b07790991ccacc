// The main menu's set-up and click handlers.
#include "game/screens/MainMenu_Burger.h"

#include "adlib/ZDUtilities.h"
#include "game/audio/SoundManager.h"
#include "platform/ApplicationServices.h"
#include "game/screens/GameNavigationController.h"
#include "platform/scene/Reflect.h"

// Sets up the main menu and answers its three buttons. Play pushes mode selection onto the
// navigation stack, so going back returns here, while the other two hand a store address to the
// platform. Each singleton is tested before use, so a scene without one of them still gets the
// remaining steps.
GRILLORY_REGISTER(MainMenu_Burger, BasePanel) {
  type.Field("storePackageIdentifier", &MainMenu_Burger::storePackageIdentifier);
  type.Method("PlayBtnClicked", &MainMenu_Burger::PlayBtnClicked);
  type.Method("RateUsBtnClicked", &MainMenu_Burger::RateUsBtnClicked);
  type.Method("MorefunBtnClicked", &MainMenu_Burger::MorefunBtnClicked);
}

void MainMenu_Burger::Start() {
  if (ZDUtilities* library = ZDUtilities::Instance()) library->HideCrossPromo();
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayBackgroundSound();
}

void MainMenu_Burger::PlayBtnClicked() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClickSound();
  if (GameNavigationController* navigation = GameNavigationController::Instance())
    navigation->PushPanel(GameState::ModeSelection);
}

void MainMenu_Burger::RateUsBtnClicked() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClickSound();
  // The market scheme is Android's way into its store app; the prefix ends in id=, so the
  // identifier must follow it bare.
  ApplicationServices::OpenURL(rateUrlPrefix + storePackageIdentifier);
}

void MainMenu_Burger::MorefunBtnClicked() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClickSound();
  ApplicationServices::OpenURL(moreFunUrl);
}
