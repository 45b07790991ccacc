// The Timer mode panel: a race against the clock from a "3", "2", "1", "GO!" count until
// the round score reaches the stored target or the time runs out. Every served order adds
// its points to the score and to the remaining seconds. Owns the ready count and the two
// ends of the round; the orders and the countdown are OrderPanel's.
#pragma once

#include "game/play/OrderPanel.h"

class Gameplay_Burger : public OrderPanel {
  GRILLORY_BEHAVIOUR(Gameplay_Burger)

 public:
  // The number the ready count shows next; "GO!" at 0.
  int startCounter = 3;
  Ref<Label> addedtimeLb;
  Ref<Label> goLb;
  Ref<Label> targetAchievedLb;
  Ref<Label> timeoutLb;
  Ref<Node> highlightedImage;

  Sequence ShowReadyCounter(float timeX);
  Sequence StartGame();
  void TargetAchieved();
  void TimeOver() override;

  void Start() override;

 protected:
  int DrawSetIndex() override;
  int FillingPoolSize() const override { return static_cast<int>(availableItems.size()); }
  int AdonPoolSize() const override { return static_cast<int>(availableAdons.size()); }
  Node* StartHighlight() const override { return highlightedImage; }
  void OrderScored(int orderScore) override;
  void RoundScoreChanged(int roundScore) override;

 private:
  // The banner and the closing remark of the end, the overlay, and the hand-over.
  void CloseRound(Label& banner, const char* expression);
};
