// The Career mode panel: one working day of the stored length against the stored target,
// with only the unlocked ingredients and add-ons as buttons and in orders, orders drawn from
// the first burger sets the difficulty allows, and, on the first two days, a hand pointing
// at the next ingredient to tap. The day always runs its full length: reaching the target
// does not end it and served orders add no time. Owns the day's set-up, its first order,
// the hand hint and the end of the day; the orders and the countdown are OrderPanel's.
#pragma once

#include <vector>

#include "game/play/OrderPanel.h"

class GameplayCareerMode : public OrderPanel {
  GRILLORY_BEHAVIOUR(GameplayCareerMode)

 public:
  // The hand hint shows on days 1 and 2 only.
  static constexpr int lastHandDay = 2;

  bool isHandVisible = true;
  // The filling and add-on pools: the unlocked entries of each catalog.
  int availableItemsCount = 0;
  int availableAdonsCount = 0;
  Ref<Label> dayLb;
  Ref<Label> endServiceLb;
  // The nodes of the ten filling buttons and the six add-on buttons, in catalog order.
  std::vector<Ref<Node>> burgerItems;
  std::vector<Ref<Node>> adonsItems;
  Ref<Node> highlightImage;

  // Counts the unlocked items and hides the buttons of the locked ones.
  void InitializeArray();
  Sequence StartGame();
  void TimeOver() override;

  void Start() override;

 protected:
  // The day's number, the hand hint of the first days and the unlocked pools.
  void RoundDetails() override;
  int DrawSetIndex() override;
  int FillingPoolSize() const override { return availableItemsCount; }
  int AdonPoolSize() const override { return availableAdonsCount; }
  Node* StartHighlight() const override { return highlightImage; }
  bool MistakeFadesStack() const override { return true; }
  void OrderArmed() override;
  void IngredientPlaced(Node& item) override;
  void MistakeMade() override;

 private:
  // The hand under the button of ingredient `number`, or null.
  Node* Hand(int number) const;
  void ShowHand(int number, bool shown) const;
};
