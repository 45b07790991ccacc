// The base of every screen panel: the state it stands for, whether it is shown over the
// panel below it, the controller's four show/hide notifications and the handlers of the
// on-screen back, home and replay buttons.
#pragma once

#include <memory>
#include <vector>

#include "game/screens/GameState.h"
#include "platform/Object.h"
#include "platform/resources/Texture2D.h"
#include "platform/scene/Behaviour.h"

class BaseButtonsMenu;

class BasePanel : public Behaviour {
  GRILLORY_BEHAVIOUR(BasePanel)
 public:
  // The controller files the panel under this state.
  GameState state = GameState::MainMenu;
  // Pushed over the current panel, which stays shown.
  bool isPopup = false;
  // The screens this one can open, the likeliest first: their pictures are decoded ahead.
  std::vector<GameState> nextScreens;
  // The panel's button bar; nothing reads it.
  Ref<BaseButtonsMenu> baseButtonsMenu;

  // The screens this one can open from where the game stands, the likeliest first: all of
  // nextScreens unless the panel knows some cannot come next.
  virtual std::vector<GameState> NextScreens() const { return nextScreens; }
  // The pictures its code puts on screen as it runs, beyond those its widgets name: decoded
  // ahead while the screen is in front, after its widgets' pictures. None here.
  virtual std::vector<std::shared_ptr<Texture2D>> PicturesPicked() const { return {}; }

  // The on-screen back button: one step back, without the back key's bottom-of-stack test.
  virtual void BackBtnPressed();
  // The button bar's home button: back to the main menu.
  void HomeBtnPressed();
  // The button bar's replay button: this screen again, as a fresh copy.
  void ReplayBtnPressed();

  // Called by the controller around showing and hiding the panel; they do nothing here.
  void MenuWillAppear() {}
  void MenuDidAppear() {}
  void MenuWillDisappear() {}
  void MenuDidDisappear() {}
};
