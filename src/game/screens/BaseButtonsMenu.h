// The collapsible in-screen button bar: the menu button slides the home, replay and sound
// buttons out and back in; the sound button records the player's sound-off choice in the
// game manager, swaps its icon and mutes or unmutes the game's audio; the back and next
// buttons stay hidden unless the screen asks for them.
//
//   isEnable  isMenuExpanded  menu click
//   false     either          ignored
//   true      false           slides out; locked until toogleEnable (the slide's end)
//   true      true            slides in;  locked until toogleEnable (the slide's end)
#pragma once

#include <string>

#include "platform/Object.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Node.h"

class BaseButtonsMenu : public Behaviour {
  GRILLORY_BEHAVIOUR(BaseButtonsMenu)
 public:
  // Icon sprites of the sound button.
  static constexpr const char* soundOnSprite = "button_sound";
  static constexpr const char* soundOffSprite = "button_mute";

  bool isMenuExpanded = false;
  bool isEnable = true;
  bool isNextButtonVisible = false;
  bool isBackButtonVisible = false;
  Ref<Node> MenuButton;
  Ref<Node> HomeButton;
  Ref<Node> ReplayButton;
  Ref<Node> SoundButton;
  Ref<Node> backButton;
  Ref<Node> nextButton;

  void OnMenuButtonClicked();
  void OnHomeButtonClicked();
  void OnReplayButtonClicked();
  void OnSoundButtonClicked();
  void toogleEnable() { isEnable = !isEnable; }
  void showNextButton();

  void Start() override;
  void OnDisable() override;

 private:
  void HideUnwantedButtons();
  // The sound button's sprite and all four of its button sprites become `sprite`.
  void SetSoundIcon(const std::string& sprite);
  // Restarts the button's scale tween from its beginning.
  static void ClickPop(Node* button);
  // Slides the three bar buttons out (forward) or back in.
  void Slide(bool out);
};
