// The play panel that the Timer round and the Career day share: it draws orders on the
// burger sets of its order card, matches the item buttons' taps against them, stacks the
// burger on the tray, throws it away on a mistake, pays out served orders, and runs the
// round's one-second countdown and its hand-over to the score board.
//
// It owns the order state of the current order and the round's clock; everything it shows
// is scene data. The two modes derive from it and differ only where their rules differ:
//
//   aspect             hook                              Timer            Career
//   round start        StartRound with its RoundRules,   stored Timer     stored Career
//                      RoundDetails                      target, length   target, length;
//                                                                         day, hand, pools
//   set drawn          DrawSetIndex                      [0, L - 2]       [0, D - 1]
//   filling / add-on   FillingPoolSize, AdonPoolSize      all pictures     unlocked ones
//   pools
//   mistake            MistakeFadesStack                 scale            scale and alpha
//   served order       OrderScored                       time bonus       -
//   round score        RoundScoreChanged                 target test      -
//   hand hint          OrderArmed, IngredientPlaced,     -                next ingredient
//                      MistakeMade
//   end of the round   TimeOver (and the Timer's TargetAchieved)
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "game/screens/BasePanel.h"
#include "game/state/GameManager.h"
#include "platform/Object.h"
#include "platform/resources/Texture2D.h"
#include "platform/scene/Node.h"
#include "platform/time/Sequence.h"
#include "platform/ui/BoxCollider.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextureWidget.h"

class OrderPanel : public BasePanel {
  GRILLORY_BEHAVIOUR(OrderPanel)

 public:
  // The order on show.
  int currentOption = 0;
  int rndIndex = 0;
  int adonsCount = 0;
  Ref<Node> itemClone;
  // Ingredients still expected, head first; add-ons still expected, in any order.
  std::vector<int> itemsInOption;
  std::vector<int> itemsInOptionMirror;
  std::vector<int> adonsInOption;
  std::vector<int> adonsInOptionMirror;
  std::vector<int> rndList;
  // The round's clock and target.
  int currCountdownValue = 0;
  int currTargetValue = 0;
  // Points of the current order so far, and where the next stack piece goes.
  int currScoreValue = 0;
  float offset = 15;

  Ref<Label> timerLb;
  Ref<Label> targetLb;
  Ref<Label> scoreLb;
  Ref<Label> goalLb;
  Ref<Label> scoreAddLb;
  Ref<Label> expressionLb;
  Ref<Node> burger;
  Ref<Node> tray;
  Ref<Node> adonsParent;
  Ref<TextureWidget> itemTxt;
  Ref<TextureWidget> adonTxt;
  std::vector<std::shared_ptr<Texture2D>> availableItems;
  std::vector<std::shared_ptr<Texture2D>> availableAdons;
  std::vector<Ref<Node>> burgerSets;
  std::vector<Ref<Node>> adonsPositions;
  std::vector<Ref<BoxCollider>> itemsColliders;
  Ref<Node> coinParticles;
  std::vector<Ref<Node>> ticks;
  Ref<Node> transparentImage;

  // Item buttons pass their own node, named by its item number.
  void IngredientsItemClicked(Node* item);
  void AdonsItemClicked(Node* item);

  // Fills the slots of group `itemTag` of the set on show from the first `poolSize`
  // pictures of `itemsArray` and appends their item numbers to `itemsList`.
  void AssignIngredientItemsToOptions(const std::vector<std::shared_ptr<Texture2D>>& itemsArray,
                                      const std::string& itemTag, std::vector<int>& itemsList, int poolSize,
                                      bool isAdon);
  // Puts the picture of add-on `itemName` on the tray, in the next slot of placement group `index`.
  void AssignAdons(int index, const std::string& itemName);
  // A filling index that differs from the two drawn just before it.
  int GenerateUniqueRandomNumber();
  void ShowNextOption();
  void PressedWrongOption();
  void DesctroyBurgerItems();
  void PopulateMirrorLists();
  void PopulateLists();
  void UpdatePlayerScore();
  void ShowCoinParticles();
  void EnableColliders();
  void DisableColliders();
  // The order card's pictures and the items' placed pictures.
  std::vector<std::shared_ptr<Texture2D>> PicturesPicked() const override;

  Sequence StartCountdown();
  Sequence GameOver();
  virtual void TimeOver() = 0;

  // Seconds as two-digit minutes, ":", two-digit seconds (75 -> "01:15").
  static std::string FormatTime(int seconds);
  // The round score held by the score label; a text that is not a number reads 0, with an error.
  int RoundScore() const;
  bool roundEnded() const { return roundOver; }

 protected:
  // What a mode's round starts from: its screen name and mode, and where its stored target
  // and length are read.
  struct RoundRules {
    const char* screenName;
    GameMode mode;
    int (GameManager::*target)() const;
    int (GameManager::*seconds)() const;
  };

  // The round's start, the same in both modes: the screen logged, the promotion shown, the
  // game loop's sound faded, the round counters reset, the stored target read, the overlay
  // faded in and the goal shown, the mode's RoundDetails, then the stored length read onto
  // the clock and the order lists emptied.
  void StartRound(const RoundRules& rules);
  // Drawing steps 1 to 7: the set, the buns, the fillings and the add-ons of a new order.
  void DrawOrder();
  void StartRoundCountdown();
  // The first end of the round wins: true once, false for every later end event. The
  // countdown stops here, so the alarm cannot start again over the closing; the item
  // buttons go dead, and an order already served but not yet paid is paid at once. So the
  // round score is final when this returns: the closing's banner and remark, the score
  // handed over and the score board all tell the same story.
  bool LatchRoundEnd();
  // Fades the overlay back in over the play area for the closing.
  void DarkenForClosing();

  // What a mode shows of its round beside the clock and the target.
  virtual void RoundDetails() {}
  virtual int DrawSetIndex() = 0;
  virtual int FillingPoolSize() const = 0;
  virtual int AdonPoolSize() const = 0;
  virtual Node* StartHighlight() const = 0;
  virtual bool MistakeFadesStack() const { return false; }
  virtual void OrderScored(int orderScore) {}
  virtual void RoundScoreChanged(int roundScore) {}
  virtual void OrderArmed() {}
  virtual void IngredientPlaced(Node& item) {}
  virtual void MistakeMade() {}

 private:
  void PlaceIngredient(Node& item, int number);
  void CompleteOrder(int& counter);
  // The served order's tray count, its points on the round score and, while the round
  // runs, its time bonus.
  void PayServedOrder();
  // The next order's buttons come alive once the tray (and its parent) stopped sliding.
  Sequence EnableCollidersOnceTrayArrived();
  bool TrayMoving() const;
  void ShowTicks(bool burgerDone, bool adonsDone, bool orderDone);
  // Moves everything `parent` holds into a copy of `parent` beside it and plays the copy's
  // throw-away tweens, so `parent` takes the next pieces untouched; null when it holds nothing.
  Node* ThrowAway(Node& parent);
  void DestroyChildren(Node& parent);
  void DestroyThrownStacks();

  // The stack and add-on pictures of each mistake, oldest first, each removed 0.26 s after
  // its mistake; pieces placed in between belong to the re-armed order and stay.
  struct ThrownStack {
    Ref<Node> pieces;
    Ref<Node> adons;
  };
  std::deque<ThrownStack> thrownStacks;
  SequenceId countdown = 0;
  bool roundOver = false;
  // An order is served and its ShowNextOption not run yet.
  bool servedUnpaid = false;
};
