// Which screens are rounds, and pausing over them.
#include "game/screens/PauseScreen.h"

#include "game/audio/SoundManager.h"
#include "game/screens/GameNavigationController.h"
#include "game/state/GameManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"

// Decides from the top of the navigation stack whether a round is in front, and freezes or
// releases it. Losing the application's focus or pressing back leads to Show; Resume, Home and
// LeaveRound all go through Hide before anything else, so time and sound run again before the
// click sound plays or the screen changes.
GRILLORY_REGISTER(PauseScreen, Behaviour) {
  type.Field("screen", &PauseScreen::screen);
  type.Method("Resume", &PauseScreen::Resume);
  type.Method("Home", &PauseScreen::Home);
}

namespace {
struct Round {
  GameState state;
  bool backKeyPauses;  // a round against the clock: a stray back must not cost it
};

// A screen missing from this table counts as no round: Show does nothing over it, and TakeBackKey
// leaves the key to its caller.
constexpr Round kRounds[] = {
    {GameState::TimerMode, true},
    {GameState::CareerMode, true},
    {GameState::MakerMode, false},
};

// The round in front, or null.
const Round* FrontRound() {
  GameNavigationController* navigation = GameNavigationController::Instance();
  if (!navigation || navigation->navigationStack.empty()) return nullptr;
  for (const Round& round : kRounds)
    if (round.state == navigation->NavigationStackPeek()) return &round;
  return nullptr;
}
}  // namespace

PauseScreen* PauseScreen::Instance() {
  return Scene::HasCurrent() ? Scene::Current().FindObjectOfType<PauseScreen>() : nullptr;
}

bool PauseScreen::RoundOn() { return FrontRound() != nullptr; }

bool PauseScreen::shown() const { return screen && screen->activeSelf(); }

void PauseScreen::Show() {
  // A missing screen must stop here too, since pausing without it would leave nothing to resume
  // from.
  if (shown() || !screen || !RoundOn()) return;
  if (GameManager* manager = GameManager::Instance()) manager->PauseGame();
  AudioListener::SetPause(true);
  screen->SetActive(true);
}

// Uses screen unchecked, so callers must have seen shown() true first, as Resume, Home and
// TakeBackKey do.
void PauseScreen::Hide() {
  screen->SetActive(false);
  AudioListener::SetPause(false);
  if (GameManager* manager = GameManager::Instance()) manager->UnPauseGame();
}

void PauseScreen::Resume() {
  if (!shown()) return;
  Hide();
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClickSound();
}

void PauseScreen::Home() {
  if (!shown()) return;
  Hide();
  if (SoundManager* sound = SoundManager::Instance()) {
    sound->PlayButtonClickSound();
    sound->StopInGameLoop();
  }
  GameNavigationController::Instance()->PopMenuToState(GameState::MainMenu);
}

void PauseScreen::LeaveRound() {
  Hide();
  if (SoundManager* sound = SoundManager::Instance()) sound->StopInGameLoop();
  GameNavigationController::Instance()->PopMenu();
}

bool PauseScreen::TakeBackKey() {
  // The round is still in front under the pause screen, so this test comes first; otherwise, in a
  // clocked round, Show would return at once and the key would be taken without effect.
  if (shown()) {
    LeaveRound();
    return true;
  }
  const Round* round = FrontRound();
  if (!round || !round->backKeyPauses) return false;
  Show();
  return true;
}

void PauseScreen::OnApplicationPause(bool paused) {
  if (paused) Show();
}
