// The button bar: its start-up and hiding steps, the click handlers and the sound icon.
#include "game/screens/BaseButtonsMenu.h"

#include "game/audio/SoundManager.h"
#include "game/state/GameManager.h"
#include "platform/Log.h"
#include "platform/scene/Reflect.h"
#include "platform/ui/ButtonWidget.h"
#include "platform/ui/SpriteWidget.h"
#include "platform/ui/TweenPosition.h"
#include "platform/ui/TweenScale.h"

// Runs a collapsible button bar whose click handlers are bound by name through this table. The
// menu button flips the expanded flag and slides the home, replay and sound buttons, then ignores
// clicks until toogleEnable is called. The sound choice lives in the game manager, not in the bar,
// so a bar reads it when it starts and writes it back on a click. The home and replay handlers
// here only play the click tween and log; they change no screen.
GRILLORY_REGISTER(BaseButtonsMenu, Behaviour) {
  type.Field("isNextButtonVisible", &BaseButtonsMenu::isNextButtonVisible);
  type.Field("isBackButtonVisible", &BaseButtonsMenu::isBackButtonVisible);
  type.Field("MenuButton", &BaseButtonsMenu::MenuButton);
  type.Field("HomeButton", &BaseButtonsMenu::HomeButton);
  type.Field("ReplayButton", &BaseButtonsMenu::ReplayButton);
  type.Field("SoundButton", &BaseButtonsMenu::SoundButton);
  type.Field("backButton", &BaseButtonsMenu::backButton);
  type.Field("nextButton", &BaseButtonsMenu::nextButton);
  type.Method("OnMenuButtonClicked", &BaseButtonsMenu::OnMenuButtonClicked);
  type.Method("OnHomeButtonClicked", &BaseButtonsMenu::OnHomeButtonClicked);
  type.Method("OnReplayButtonClicked", &BaseButtonsMenu::OnReplayButtonClicked);
  type.Method("OnSoundButtonClicked", &BaseButtonsMenu::OnSoundButtonClicked);
  type.Method("toogleEnable", &BaseButtonsMenu::toogleEnable);
  type.Method("showNextButton", &BaseButtonsMenu::showNextButton);
}

// Only the muted case needs a swap, because an unmuted bar keeps the icon it was laid out with.
void BaseButtonsMenu::Start() {
  isMenuExpanded = false;
  isEnable = true;
  HideUnwantedButtons();
  GameManager* manager = GameManager::Instance();
  if (manager && manager->isSoundPaused) SetSoundIcon(soundOffSprite);
}

// Collapsing goes through the click handler, so the flag and the slide change together.
void BaseButtonsMenu::OnDisable() {
  if (isMenuExpanded) OnMenuButtonClicked();
  HideUnwantedButtons();
}

void BaseButtonsMenu::HideUnwantedButtons() {
  if (!isBackButtonVisible && backButton) backButton->SetActive(false);
  if (!isNextButtonVisible && nextButton) nextButton->SetActive(false);
}

void BaseButtonsMenu::OnMenuButtonClicked() {
  if (!isEnable) return;
  // toogleEnable flips this flag instead of setting it, so one call per slide reopens the button
  // and a second call would lock it again.
  isEnable = false;
  ClickPop(MenuButton);
  isMenuExpanded = !isMenuExpanded;
  Slide(isMenuExpanded);
  Log::Info("Menu Button Clicked");
}

void BaseButtonsMenu::OnHomeButtonClicked() {
  ClickPop(HomeButton);
  Log::Info("Home Button Clicked");
}

void BaseButtonsMenu::OnReplayButtonClicked() {
  ClickPop(ReplayButton);
  Log::Info("Replay Button Clicked");
}

// The choice is recorded in the game manager, so that every bar shows it; the sound service
// mutes or unmutes every sound of the game to match and stores the choice for the next start.
void BaseButtonsMenu::OnSoundButtonClicked() {
  GameManager* manager = GameManager::Instance();
  if (!manager) return;
  manager->isSoundPaused = !manager->isSoundPaused;
  // The flag is flipped first, so the icon and the sound call below both follow the new value; the
  // icon changes even when there is no sound service.
  SetSoundIcon(manager->isSoundPaused ? soundOffSprite : soundOnSprite);
  ClickPop(SoundButton);
  if (SoundManager* sound = SoundManager::Instance())
    manager->isSoundPaused ? sound->PlayMuteSound() : sound->PlayUnMuteSound();
}

void BaseButtonsMenu::showNextButton() {
  if (nextButton) nextButton->SetActive(true);
}

void BaseButtonsMenu::SetSoundIcon(const std::string& sprite) {
  if (!SoundButton) return;
  if (auto* icon = SoundButton->GetComponent<SpriteWidget>()) icon->spriteName = sprite;
  if (auto* button = SoundButton->GetComponent<ButtonWidget>()) {
    // All four take the same name, so no button state brings the former icon back.
    button->normalSprite = button->hoverSprite = button->pressedSprite = button->disabledSprite = sprite;
    button->Refresh();
  }
}

void BaseButtonsMenu::ClickPop(Node* button) { Tween::RestartOn<TweenScale>(button); }

void BaseButtonsMenu::Slide(bool out) {
  // An unset button, or one without a position tween, is skipped and the others still slide.
  for (Node* button : {HomeButton.Get(), ReplayButton.Get(), SoundButton.Get()})
    if (TweenPosition* slide = button ? button->GetComponent<TweenPosition>() : nullptr) slide->Play(out);
}
