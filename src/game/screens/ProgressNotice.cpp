// Watching the preference store for a problem and showing it once.
#include "game/screens/ProgressNotice.h"

#include <string>

#include "game/audio/SoundManager.h"
#include "platform/PlayerPrefs.h"
#include "platform/scene/Reflect.h"

// Asks the preference store for a problem on each update until there is one, then fills in the
// message and turns the card on.
GRILLORY_REGISTER(ProgressNotice, Behaviour) {
  type.Field("card", &ProgressNotice::card);
  type.Field("messageLb", &ProgressNotice::messageLb);
  type.Method("OkBtnClicked", &ProgressNotice::OkBtnClicked);
}

void ProgressNotice::Update() {
  if (shown) return;
  const std::string problem = PlayerPrefs::KeepProblem();
  if (problem.empty()) return;
  // Nothing here clears this again, so the card stays down after OK even while the store goes on
  // reporting the problem.
  shown = true;
  messageLb->text = problem + ".\nYou can play on, but what you win now\nmay be lost when the game closes.";
  card->SetActive(true);
}

void ProgressNotice::OkBtnClicked() {
  SoundManager::Instance()->PlayButtonClickSound();
  card->SetActive(false);
}
