// The Timer round's set-up, ready count, first order, time bonus, target test and ends.
#include "game/play/Gameplay_Burger.h"

#include "adlib/ZDUtilities.h"
#include "game/audio/SoundManager.h"
#include "game/state/GameManager.h"
#include "platform/Random.h"
#include "platform/scene/Reflect.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/TweenPosition.h"
#include "platform/ui/TweenScale.h"

// Runs a round against the clock on top of OrderPanel: Start prepares the round with dead buttons,
// ShowReadyCounter restarts itself for each step of the count, and StartGame draws the first order
// and starts the countdown. Paid orders come back through RoundScoreChanged and then OrderScored,
// which test the target and lengthen the clock. Both ends, TargetAchieved and TimeOver, must win
// LatchRoundEnd before they share CloseRound.
GRILLORY_REGISTER(Gameplay_Burger, OrderPanel) {
  type.Field("startCounter", &Gameplay_Burger::startCounter);
  type.Field("addedtimeLb", &Gameplay_Burger::addedtimeLb);
  type.Field("goLb", &Gameplay_Burger::goLb);
  type.Field("targetAchievedLb", &Gameplay_Burger::targetAchievedLb);
  type.Field("timeoutLb", &Gameplay_Burger::timeoutLb);
  type.Field("highlightedImage", &Gameplay_Burger::highlightedImage);
  type.Method("TargetAchieved", &Gameplay_Burger::TargetAchieved);
}

namespace {
// More than ten seconds left ends the last-seconds warning.
constexpr int calmSeconds = 11;
}  // namespace

void Gameplay_Burger::Start() {
  StartRound({"TimerMode_Grillory", GameMode::TimerMode, &GameManager::TimerModeTarget, &GameManager::TimerModeTimer});
  DisableColliders();
  StartSequence(ShowReadyCounter(2));
}

// With startCounter at 3 the label shows "3" after 2 seconds, then "2", "1" and "GO!" one second
// apart; the counter is then -1 and StartGame follows.
Sequence Gameplay_Burger::ShowReadyCounter(float timeX) {
  co_await Wait(timeX);
  ZDUtilities::Instance()->HideCrossPromo();
  goLb->node().SetActive(true);
  goLb->text = startCounter == 0 ? "GO!" : std::to_string(startCounter);
  Tween::RestartOn<TweenScale>(&goLb->node());
  Tween::RestartOn<TweenAlpha>(&goLb->node());
  startCounter -= 1;
  if (startCounter < 0) StartSequence(StartGame());
  else StartSequence(ShowReadyCounter(1));
}

Sequence Gameplay_Burger::StartGame() {
  co_await NextFrame();
  EnableColliders();
  DrawOrder();
  StartRoundCountdown();
  // Copied after DrawOrder, because a mistake restores the order from these copies.
  PopulateMirrorLists();
}

// The last set is never drawn.
int Gameplay_Burger::DrawSetIndex() { return Random::Range(0, static_cast<int>(burgerSets.size()) - 1); }

void Gameplay_Burger::OrderScored(int orderScore) {
  currCountdownValue += orderScore;
  // 8 seconds plus 5 points gives 13 and ends the warning; 7 plus 3 gives 10 and keeps it, since
  // the next tick reaches 9 and would warn again.
  if (currCountdownValue >= calmSeconds) {
    SoundManager::Instance()->StopInGameLoop();
    timerLb->color = Color::White();
  }
  addedtimeLb->text = "+" + std::to_string(orderScore);
  Tween::RestartOn<TweenAlpha>(&addedtimeLb->node());
  Tween::RestartOn<TweenPosition>(&addedtimeLb->node());
}

void Gameplay_Burger::RoundScoreChanged(int roundScore) {
  if (roundScore >= GameManager::Instance()->currTargetTimerMode) TargetAchieved();
}

void Gameplay_Burger::TargetAchieved() {
  if (!LatchRoundEnd()) return;
  CloseRound(*targetAchievedLb, "Impressive");
}

void Gameplay_Burger::TimeOver() {
  if (!LatchRoundEnd()) return;
  // Read after the latch, which may just have paid a served order: 46 points plus 5 against a
  // target of 50 is no miss.
  const bool missed = RoundScore() < GameManager::Instance()->currTargetTimerMode;
  CloseRound(*timeoutLb, missed ? "Oops..\nSo Close" : "Impressive");
}

void Gameplay_Burger::CloseRound(Label& banner, const char* expression) {
  SoundManager::Instance()->StopInGameLoop();
  SoundManager::Instance()->PlayTimeoutSound();
  DarkenForClosing();
  banner.node().SetActive(true);
  expressionLb->text = expression;
  expressionLb->node().SetActive(true);
  StartSequence(GameOver());
}
