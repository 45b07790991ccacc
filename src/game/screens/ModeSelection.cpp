// Mode selection's set-up (the lock and the celebration), its clicks and the hint.
#include "game/screens/ModeSelection.h"

#include "adlib/ZDUtilities.h"
#include "game/audio/SoundManager.h"
#include "game/screens/GameNavigationController.h"
#include "game/state/GameManager.h"
#include "platform/scene/Reflect.h"
#include "platform/ui/TextureWidget.h"
#include "platform/ui/TweenPosition.h"

// Decides in Start whether the Timer and Maker buttons are locked, and sends the player on to the
// chosen mode. While they are locked, backgroundCol takes the taps instead, which runs BtnPressed
// and, hintSeconds later, EnableBackgroundCollider. The confetti depends on GameManager's
// isParticleShown, which ScoreBoard sets just before it returns here. EnableBackgroundCollider is
// started by its name, so its registration has to match the string given to Invoke.
GRILLORY_REGISTER(ModeSelection, BasePanel) {
  type.Field("timeModeBtn", &ModeSelection::timeModeBtn);
  type.Field("creatorModeBtn", &ModeSelection::creatorModeBtn);
  type.Field("textPopup", &ModeSelection::textPopup);
  type.Field("backgroundCol", &ModeSelection::backgroundCol);
  type.Field("confettiParticle", &ModeSelection::confettiParticle);
  type.Field("lockBadges", &ModeSelection::lockBadges);
  type.Method("CareerModeClicked", &ModeSelection::CareerModeClicked);
  type.Method("TimeModeClicked", &ModeSelection::TimeModeClicked);
  type.Method("BurgerModeClicked", &ModeSelection::BurgerModeClicked);
  type.Method("BtnPressed", &ModeSelection::BtnPressed);
  type.Method("EnableBackgroundCollider", &ModeSelection::EnableBackgroundCollider);
}

void ModeSelection::Start() {
  if (ZDUtilities* library = ZDUtilities::Instance()) library->HideCrossPromo();
  SoundManager* sound = SoundManager::Instance();
  if (sound) sound->PlayBackgroundSound();
  GameManager* manager = GameManager::Instance();
  if (!manager) return;
  // A total of 4 is still locked and 5 is open. ScoreBoard's modesUnlockedDay has to stay equal to
  // this limit, or the confetti would fall on locked buttons or come late.
  const bool locked = manager->TotalDaysCount() < unlockDaysCount;
  if (locked) {
    Lock(timeModeBtn);
    Lock(creatorModeBtn);
  }
  if (backgroundCol) backgroundCol->SetEnabled(locked);
  if (lockBadges) lockBadges->SetActive(locked);
  if (manager->isParticleShown) {
    // Cleared at once, so the next showing has no celebration until the flag is set again.
    manager->isParticleShown = false;
    if (sound) sound->PlayCelebrationSound();
    if (confettiParticle) confettiParticle->SetActive(true);
  }
}

void ModeSelection::Lock(Node* modeButton) {
  if (!modeButton) return;
  if (auto* picture = modeButton->GetComponent<TextureWidget>()) picture->alpha = lockedAlpha;
  if (auto* collider = modeButton->GetComponent<BoxCollider>()) collider->SetEnabled(false);
}

void ModeSelection::Push(GameState g) {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClickSound();
  if (GameNavigationController* navigation = GameNavigationController::Instance()) navigation->PushPanel(g);
}

void ModeSelection::CareerModeClicked() { Push(GameState::CalenderScene); }
void ModeSelection::TimeModeClicked() { Push(GameState::TimerMode); }
void ModeSelection::BurgerModeClicked() { Push(GameState::MakerMode); }

void ModeSelection::BtnPressed() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClickSound();
  // With the collider off, a second tap can't queue another return of the hint. The mode buttons
  // stay dead meanwhile, since Lock turned off their own colliders.
  if (backgroundCol) backgroundCol->SetEnabled(false);
  Tween::RestartOn<TweenPosition>(textPopup);
  Invoke("EnableBackgroundCollider", hintSeconds);
}

// The hint goes back out as the locked area takes taps again.
void ModeSelection::EnableBackgroundCollider() {
  if (backgroundCol) backgroundCol->SetEnabled(true);
  if (auto* slide = textPopup ? textPopup->GetComponent<TweenPosition>() : nullptr) slide->PlayReverse();
}
