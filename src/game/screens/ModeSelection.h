// Mode selection: career, Timer and Maker. Timer and Maker stay locked (half transparent,
// not tappable) until four career days are won; a tap on the locked area shows a hint for
// 2.8 seconds, and the first showing after the unlock throws confetti.
#pragma once

#include "game/screens/BasePanel.h"
#include "platform/Object.h"
#include "platform/scene/Node.h"
#include "platform/ui/BoxCollider.h"

class ModeSelection : public BasePanel {
  GRILLORY_BEHAVIOUR(ModeSelection)
 public:
  // TotalDaysCount starts at 1, so five means four days won.
  static constexpr int unlockDaysCount = 5;
  static constexpr float hintSeconds = 2.8f;
  static constexpr float lockedAlpha = 0.5f;

  // Settings.
  Ref<Node> timeModeBtn;
  Ref<Node> creatorModeBtn;
  Ref<Node> textPopup;
  Ref<BoxCollider> backgroundCol;
  Ref<Node> confettiParticle;
  // The lock badges over the locked modes, shown only while they are locked.
  Ref<Node> lockBadges;

  void CareerModeClicked();
  void TimeModeClicked();
  void BurgerModeClicked();
  // A tap on the locked area.
  void BtnPressed();
  void EnableBackgroundCollider();

  void Start() override;

 private:
  static void Lock(Node* modeButton);
  void Push(GameState g);
};
