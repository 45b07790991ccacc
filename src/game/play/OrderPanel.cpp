// Drawing orders, matching taps, the stack, mistakes, served orders, the countdown and
// the hand-over.
#include "game/play/OrderPanel.h"

#include <algorithm>
#include <cstdio>

#include "adlib/ZDUtilities.h"
#include "game/audio/SoundManager.h"
#include "game/play/ItemNumbers.h"
#include "game/play/ItemPictures.h"
#include "game/screens/GameNavigationController.h"
#include "game/state/GameManager.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"
#include "platform/ui/NodeAnimation.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/TweenPosition.h"
#include "platform/ui/TweenScale.h"
#include "platform/ui/UIFields.h"

// Takes an order from drawing to payment: DrawOrder fills the expected lists, taps take numbers
// off them, and CompleteOrder schedules ShowNextOption, which pays and draws again. A mistake
// instead throws the stack away and refills the lists from their mirrors. Filling a list appends
// to it, so old entries must be gone before a draw or a refill. The score label itself stores the
// round score, and the countdown shares currCountdownValue with the OrderScored hook. Once
// LatchRoundEnd has set roundOver, ShowNextOption still pays but draws no further order.
GRILLORY_REGISTER(OrderPanel, BasePanel) {
  type.Field("currentOption", &OrderPanel::currentOption);
  type.Field("rndIndex", &OrderPanel::rndIndex);
  type.Field("adonsCount", &OrderPanel::adonsCount);
  type.Field("currCountdownValue", &OrderPanel::currCountdownValue);
  type.Field("currTargetValue", &OrderPanel::currTargetValue);
  type.Field("currScoreValue", &OrderPanel::currScoreValue);
  type.Field("offset", &OrderPanel::offset);
  type.Field("timerLb", &OrderPanel::timerLb);
  type.Field("targetLb", &OrderPanel::targetLb);
  type.Field("scoreLb", &OrderPanel::scoreLb);
  type.Field("goalLb", &OrderPanel::goalLb);
  type.Field("scoreAddLb", &OrderPanel::scoreAddLb);
  type.Field("expressionLb", &OrderPanel::expressionLb);
  type.Field("burger", &OrderPanel::burger);
  type.Field("tray", &OrderPanel::tray);
  type.Field("adonsParent", &OrderPanel::adonsParent);
  type.Field("itemTxt", &OrderPanel::itemTxt);
  type.Field("adonTxt", &OrderPanel::adonTxt);
  type.Field("availableItems", &OrderPanel::availableItems);
  type.Field("availableAdons", &OrderPanel::availableAdons);
  type.Field("burgerSets", &OrderPanel::burgerSets);
  type.Field("adonsPositions", &OrderPanel::adonsPositions);
  type.Field("itemsColliders", &OrderPanel::itemsColliders);
  type.Field("coinParticles", &OrderPanel::coinParticles);
  type.Field("ticks", &OrderPanel::ticks);
  type.Field("transparentImage", &OrderPanel::transparentImage);
  type.Method("IngredientsItemClicked", &OrderPanel::IngredientsItemClicked);
  type.Method("AdonsItemClicked", &OrderPanel::AdonsItemClicked);
  type.Method("ShowNextOption", &OrderPanel::ShowNextOption);
  type.Method("PressedWrongOption", &OrderPanel::PressedWrongOption);
  type.Method("DesctroyBurgerItems", &OrderPanel::DesctroyBurgerItems);
  type.Method("UpdatePlayerScore", &OrderPanel::UpdatePlayerScore);
  type.Method("ShowCoinParticles", &OrderPanel::ShowCoinParticles);
  type.Method("EnableColliders", &OrderPanel::EnableColliders);
  type.Method("DisableColliders", &OrderPanel::DisableColliders);
  type.Method("TimeOver", &OrderPanel::TimeOver);
}

namespace {
// The first piece of a stack sits at height 15 and each next one pieceHeight higher: 15, 25, 35.
constexpr float baseOffset = 15;
constexpr float pieceHeight = 10;
constexpr int adonBonus = 2;
constexpr float servedDelay = 1;
constexpr float throwAwayDelay = 0.26f;
constexpr float handOverDelay = 2.5f;
constexpr int warningSeconds = 9;
const Vector3 coinBurstPosition{0, 558, 0};

void SetActive(const Ref<Node>& node, bool active) {
  if (node) node->SetActive(active);
}
}  // namespace

std::vector<std::shared_ptr<Texture2D>> OrderPanel::PicturesPicked() const {
  std::vector<std::shared_ptr<Texture2D>> pictures = availableItems;
  pictures.insert(pictures.end(), availableAdons.begin(), availableAdons.end());
  std::vector<std::shared_ptr<Texture2D>> placed = PlacedPictures(itemsColliders);
  pictures.insert(pictures.end(), placed.begin(), placed.end());
  return pictures;
}

// The target is read once and kept in the manager, so later tests compare with the number shown as
// the goal. RoundDetails runs before the clock is set and the order lists are emptied, so anything
// it put into them would be lost.
void OrderPanel::StartRound(const RoundRules& rules) {
  ZDUtilities::Instance()->LogScreen(rules.screenName);
  ZDUtilities::Instance()->ShowCrossPromo();
  SoundManager::Instance()->StopOneShotGameLoop(this);
  GameManager& manager = *GameManager::Instance();
  manager.gameMode = rules.mode;
  manager.numOfTrays = manager.numOfburgers = manager.numOfadons = 0;
  manager.currScoreTimerMode = 0;
  const int target = (manager.*rules.target)();
  manager.currTargetTimerMode = target;
  if (TweenAlpha* fade = transparentImage->GetComponent<TweenAlpha>()) fade->PlayForward();
  goalLb->text = "Goal: " + std::to_string(target) + "M";
  RoundDetails();
  currCountdownValue = (manager.*rules.seconds)();
  timerLb->text = FormatTime(currCountdownValue);
  targetLb->text = std::to_string(target);
  rndList.clear();
  itemsInOption.clear();
  itemsInOptionMirror.clear();
  adonsInOption.clear();
  adonsInOptionMirror.clear();
}

void OrderPanel::IngredientsItemClicked(Node* item) {
  const int number = item ? ItemNumber(item->name) : 0;
  // Only the head of the list counts: with 5, 7, 2 expected, a tap on 7 is a mistake. Once the
  // list is empty and only add-ons are due, any ingredient tap is a mistake too.
  if (item && !itemsInOption.empty() && number == itemsInOption.front()) {
    PlaceIngredient(*item, number);
    return;
  }
  if (!itemsInOption.empty() && itemsInOption.front() == ItemNumbers::bottomBun) {
    Tween::RestartOn<TweenAlpha>(StartHighlight());
    SoundManager::Instance()->PlayWrongOptionSound();
  } else {
    SoundManager::Instance()->PlayTrashSound();
  }
  // The hook runs before the lists are reset, so it still sees what was expected.
  MistakeMade();
  PressedWrongOption();
}

void OrderPanel::PlaceIngredient(Node& item, int number) {
  SoundManager::Instance()->PlayBurgerItemSound(number - 1);
  // Taken off first, so that IngredientPlaced and the completion test below see only what is still
  // due.
  itemsInOption.erase(itemsInOption.begin());
  // itemTxt serves as the template: it gets the picture before it is copied, so the copy carries
  // it.
  itemTxt->mainTexture = ItemPicture(item.name);
  Node* piece = scene().Instantiate(itemTxt->node(), burger);
  itemClone = piece;
  piece->localPosition = {0, offset, 0};
  // Buns and fillings differ in height; each piece keeps its picture's own size.
  if (TextureWidget* widget = piece->GetComponent<TextureWidget>()) widget->MakePixelPerfect();
  piece->SetActive(true);
  if (NodeAnimation* placement = burger->GetComponent<NodeAnimation>()) placement->Play();
  currScoreValue += 1;
  offset += pieceHeight;
  if (itemsInOption.empty()) SetActive(ticks[0], true);
  IngredientPlaced(item);
  // Whichever half of the order is finished last completes it, here or in AdonsItemClicked. An
  // order without add-ons therefore ends here with its top bun.
  if (itemsInOption.empty() && adonsInOption.empty()) CompleteOrder(GameManager::Instance()->numOfburgers);
}

// Add-ons match in any order. One tap removes one entry, so an add-on drawn twice must be tapped
// twice; a null item counts as number 0.
void OrderPanel::AdonsItemClicked(Node* item) {
  const int number = item ? ItemNumber(item->name) : 0;
  const auto expected = std::find(adonsInOption.begin(), adonsInOption.end(), number);
  if (expected == adonsInOption.end()) {
    SoundManager::Instance()->PlayTrashSound();
    MistakeMade();
    PressedWrongOption();
    return;
  }
  SoundManager::Instance()->PlayAdonsSound(number - ItemNumbers::firstAdon);
  // Placement groups exist for orders of one, two and four add-ons only.
  switch (adonsCount) {
    case 1: AssignAdons(0, item->name); break;
    case 2: AssignAdons(1, item->name); break;
    case 4: AssignAdons(2, item->name); break;
    default: break;
  }
  // Erased only after the placement, because AssignAdons works out the slot from the size of this
  // list.
  adonsInOption.erase(expected);
  if (adonsInOption.empty()) SetActive(ticks[1], true);
  if (itemsInOption.empty() && adonsInOption.empty()) {
    // Two buns and three fillings earn 5 points; the same burger earns 7 when an add-on is the
    // last piece placed.
    currScoreValue += adonBonus;
    CompleteOrder(GameManager::Instance()->numOfadons);
  }
}

void OrderPanel::AssignAdons(int index, const std::string& itemName) {
  // With two add-ons the first tap gives 2 - 2 = slot 0 and the second 2 - 1 = slot 1.
  const int slotIndex = adonsCount - static_cast<int>(adonsInOption.size());
  Node* group = index >= 0 && index < static_cast<int>(adonsPositions.size()) ? adonsPositions[index].Get() : nullptr;
  // A missing group or slot costs only the picture: the caller still takes the add-on off the list
  // and the order can be completed.
  if (!group || slotIndex < 0 || slotIndex >= group->childCount()) {
    Log::Warning("add-on placement group " + std::to_string(index) + " has no slot " + std::to_string(slotIndex) +
                 "; the picture of add-on " + itemName + " is not shown");
    return;
  }
  Node* slot = group->GetChild(slotIndex);
  Node* picture = scene().Instantiate(*slot, adonsParent);
  itemClone = picture;
  if (TextureWidget* widget = picture->GetComponent<TextureWidget>()) widget->mainTexture = ItemPicture(itemName);
  picture->SetActive(true);
  picture->localPosition = slot->localPosition;
}

// Raises the manager's total passed as `counter`. The order's points must be final by now, because
// ShowCoinParticles displays them. Until ShowNextOption runs a second later the buttons are dead,
// and servedUnpaid tells LatchRoundEnd that a payment is still due.
void OrderPanel::CompleteOrder(int& counter) {
  SoundManager::Instance()->PlayTargetDoneSound();
  counter += 1;
  if (TweenPosition* slide = tray->GetComponent<TweenPosition>()) slide->PlayForward();
  DisableColliders();
  ShowCoinParticles();
  servedUnpaid = true;
  Invoke("ShowNextOption", servedDelay);
  ShowTicks(false, false, true);
}

void OrderPanel::ShowCoinParticles() {
  SoundManager::Instance()->PlayCoinsSound();
  scoreAddLb->text = "+" + std::to_string(currScoreValue);
  Tween::RestartOn<TweenAlpha>(&scoreAddLb->node());
  Tween::RestartOn<TweenPosition>(&scoreAddLb->node());
  Tween::RestartOn<TweenScale>(&scoreAddLb->node());
  Node* burst = scene().Instantiate(*coinParticles, &node());
  itemClone = burst;
  burst->localPosition = coinBurstPosition;
  burst->localEulerAngles = {90, 0, 0};
  burst->SetActive(true);
}

// The thrown-away pieces take their points with them: an order earns only for the burger
// that is served, so tapping the bottom bun over and over earns nothing.
void OrderPanel::PressedWrongOption() {
  offset = baseOffset;
  currScoreValue = 0;
  ShowTicks(false, false, false);
  // The bounce of the last placement would hold the stack at full size over its shrink.
  if (NodeAnimation* placement = burger->GetComponent<NodeAnimation>()) placement->Stop();
  thrownStacks.push_back({ThrowAway(*burger), ThrowAway(*adonsParent)});
  // The same order starts again from its first piece. If 1, 5, 7, 2 was drawn and 7, 2 is left,
  // clearing and refilling gives 1, 5, 7, 2; without the clearing the old 7, 2 would stay in
  // front.
  itemsInOption.clear();
  adonsInOption.clear();
  PopulateLists();
  OrderArmed();
  Invoke("DesctroyBurgerItems", throwAwayDelay);
}

void OrderPanel::DesctroyBurgerItems() {
  // ShowNextOption may have emptied the queue before this delayed call runs.
  if (thrownStacks.empty()) return;
  const ThrownStack oldest = thrownStacks.front();
  thrownStacks.pop_front();
  for (const Ref<Node>& group : {oldest.pieces, oldest.adons})
    if (group) scene().Destroy(group);
}

Node* OrderPanel::ThrowAway(Node& parent) {
  if (parent.childCount() == 0) return nullptr;
  // The children are listed before any is moved, because moving one changes the count and the
  // indices being walked.
  std::vector<Node*> thrown;
  for (int i = 0; i < parent.childCount(); ++i) thrown.push_back(parent.GetChild(i));
  // Copied while empty, the group has the parent's place, widget and tweens but no pieces.
  Node* holder = parent.parent();
  for (Node* item : thrown) item->SetParent(holder);
  Node* group = scene().Instantiate(parent, holder);
  group->name = parent.name + "Thrown";
  for (Node* item : thrown) item->SetParent(group);
  Tween::RestartOn<TweenScale>(group);
  if (MistakeFadesStack()) Tween::RestartOn<TweenAlpha>(group);
  return group;
}

void OrderPanel::DestroyThrownStacks() {
  for (const ThrownStack& stack : thrownStacks)
    for (const Ref<Node>& group : {stack.pieces, stack.adons})
      if (group) scene().Destroy(group);
  thrownStacks.clear();
}

// Pays the served order, clears the tray and, while the round runs, draws the next order.
void OrderPanel::ShowNextOption() {
  // Must come before currScoreValue is set to 0. The payment can also end the round, which the
  // roundOver test below then catches.
  PayServedOrder();
  ShowTicks(false, false, false);
  currScoreValue = 0;
  offset = baseOffset;
  DestroyChildren(*burger);
  DestroyChildren(*adonsParent);
  DestroyThrownStacks();
  if (roundOver) return;  // the closing shows no further order
  // The index can be outside the sets when the last draw failed, so it is checked before the old
  // set is hidden.
  if (currentOption >= 0 && currentOption < static_cast<int>(burgerSets.size()))
    SetActive(burgerSets[currentOption], false);
  // The next draw appends to the mirrors and to rndList, so both start empty. The two expected
  // lists need no clearing: CompleteOrder is reached only when both have run out.
  itemsInOptionMirror.clear();
  adonsInOptionMirror.clear();
  rndList.clear();
  DrawOrder();
  PopulateMirrorLists();
  StartSequence(EnableCollidersOnceTrayArrived());
  OrderArmed();
}

void OrderPanel::PayServedOrder() {
  // Cleared before the score changes: reaching the target calls LatchRoundEnd from inside
  // UpdatePlayerScore, and with the flag still set it would run ShowNextOption again and pay the
  // order twice.
  servedUnpaid = false;
  GameManager::Instance()->numOfTrays += 1;
  UpdatePlayerScore();
  // An ended round's clock is stopped: the order adds no more time to it.
  if (!roundOver) OrderScored(currScoreValue);
}

// A piece tapped while the tray still slides in would land beside the screen.
Sequence OrderPanel::EnableCollidersOnceTrayArrived() {
  while (TrayMoving()) co_await NextFrame();
  // The round can end during the wait; without this test the buttons that LatchRoundEnd switched
  // off would come alive again.
  if (!roundOver) EnableColliders();
}

// An enabled TweenPosition on the tray or on its parent counts as movement; a missing tray or
// tween counts as standing still.
bool OrderPanel::TrayMoving() const {
  for (const Node* slider : {tray.Get(), tray ? tray->parent() : nullptr}) {
    const TweenPosition* slide = slider ? slider->GetComponent<TweenPosition>() : nullptr;
    if (slide && slide->enabled()) return true;
  }
  return false;
}

// Fills the expected lists in tapping order, for example 1, 5, 8, 2 for a set with two filling
// slots. An unusable set index logs an error and adds nothing.
void OrderPanel::DrawOrder() {
  currentOption = DrawSetIndex();
  if (currentOption < 0 || currentOption >= static_cast<int>(burgerSets.size()) || !burgerSets[currentOption]) {
    Log::Error("no burger set " + std::to_string(currentOption) + " among the " + std::to_string(burgerSets.size()) +
               " of the order card");
    return;
  }
  Node& set = *burgerSets[currentOption];
  set.SetActive(true);
  Tween::RestartOn<TweenScale>(set.FindChild("1"));
  Tween::RestartOn<TweenScale>(set.FindChild("2"));
  itemsInOption.push_back(ItemNumbers::bottomBun);
  AssignIngredientItemsToOptions(availableItems, "burger", itemsInOption, FillingPoolSize(), false);
  itemsInOption.push_back(ItemNumbers::topBun);
  AssignIngredientItemsToOptions(availableAdons, "drinks", adonsInOption, AdonPoolSize(), true);
  // Stays at the drawn total while the list shrinks, because it selects the placement group and is
  // the base for the slot number.
  adonsCount = static_cast<int>(adonsInOption.size());
}

void OrderPanel::AssignIngredientItemsToOptions(const std::vector<std::shared_ptr<Texture2D>>& itemsArray,
                                                const std::string& itemTag, std::vector<int>& itemsList, int poolSize,
                                                bool isAdon) {
  Node* group = burgerSets[currentOption]->FindChild(itemTag);
  // A set without such a group, or with an empty one, has no items of this kind; that is not an
  // error.
  if (!group || group->childCount() == 0) return;
  // Keeps every index inside the array: a pool of 8 with only 6 pictures draws from 0 to 5.
  poolSize = std::min(poolSize, static_cast<int>(itemsArray.size()));
  if (poolSize <= 0) {
    Log::Error("burger set " + std::to_string(currentOption) + " has " + itemTag + " slots but the pool is empty");
    return;
  }
  if (!isAdon)
    for (int i = 0; i < poolSize; ++i) rndList.push_back(i);
  for (int i = 0; i < group->childCount(); ++i) {
    Node* slot = group->GetChild(i);
    // Add-ons are drawn independently over the whole pool, so one may come twice.
    rndIndex = isAdon ? Random::Range(0, poolSize) : GenerateUniqueRandomNumber();
    const std::shared_ptr<Texture2D>& picture = itemsArray[rndIndex];
    if (TextureWidget* widget = slot->GetComponent<TextureWidget>()) widget->mainTexture = picture;
    Tween::RestartOn<TweenScale>(slot);
    // The expected number comes from the picture's name, so each picture must carry the same item
    // number as the button that serves it.
    slot->name = picture->name;
    itemsList.push_back(ItemNumber(picture->name));
  }
}

// Moves each drawn value to the end, where the next two draws can't reach it. From 0, 1, 2, 3, 4
// the first draw picks among 0, 1, 2; taking 1 leaves 0, 2, 3, 4, 1, and taking 2 next leaves 0,
// 3, 4, 1, 2. A value can return on the third draw after its own, so up to three fillings of one
// order differ. An empty list gives 0.
int OrderPanel::GenerateUniqueRandomNumber() {
  if (rndList.empty()) return 0;
  // The two last places hold the two values drawn just before; they are never drawn.
  const int position = Random::Range(0, static_cast<int>(rndList.size()) - 2);
  const int value = rndList[position];
  rndList.erase(rndList.begin() + position);
  rndList.push_back(value);
  return value;
}

// Keeps the full order while taps shorten the expected lists; it must run after the draw and
// before the first tap.
void OrderPanel::PopulateMirrorLists() {
  itemsInOptionMirror.insert(itemsInOptionMirror.end(), itemsInOption.begin(), itemsInOption.end());
  adonsInOptionMirror.insert(adonsInOptionMirror.end(), adonsInOption.begin(), adonsInOption.end());
}

void OrderPanel::PopulateLists() {
  itemsInOption.insert(itemsInOption.end(), itemsInOptionMirror.begin(), itemsInOptionMirror.end());
  adonsInOption.insert(adonsInOption.end(), adonsInOptionMirror.begin(), adonsInOptionMirror.end());
}

// The label is written before the hook runs, because a round that ends inside RoundScoreChanged
// reads its score back from the label.
void OrderPanel::UpdatePlayerScore() {
  const int score = RoundScore() + currScoreValue;
  scoreLb->text = std::to_string(score);
  Tween::RestartOn<TweenScale>(&scoreLb->node());
  RoundScoreChanged(score);
}

int OrderPanel::RoundScore() const {
  // ItemNumber gives 0 both for "0" and for text that is no number, so the text itself is compared
  // to tell them apart.
  const int score = ItemNumber(scoreLb->text);
  if (score == 0 && scoreLb->text != "0")
    Log::Error("the round score label '" + scoreLb->node().Path() + "' holds '" + scoreLb->text + "', not a number");
  return score;
}

void OrderPanel::EnableColliders() {
  for (const Ref<BoxCollider>& collider : itemsColliders)
    if (collider) collider->SetEnabled(true);
}

void OrderPanel::DisableColliders() {
  for (const Ref<BoxCollider>& collider : itemsColliders)
    if (collider) collider->SetEnabled(false);
}

// Sets the ticks in the order burger, add-ons, whole order; a list with fewer than three ticks is
// accepted.
void OrderPanel::ShowTicks(bool burgerDone, bool adonsDone, bool orderDone) {
  const bool shown[] = {burgerDone, adonsDone, orderDone};
  for (std::size_t i = 0; i < ticks.size() && i < 3; ++i) SetActive(ticks[i], shown[i]);
}

void OrderPanel::DestroyChildren(Node& parent) {
  for (int i = 0; i < parent.childCount(); ++i) scene().Destroy(parent.GetChild(i));
}

// The id is kept so that LatchRoundEnd can stop the countdown; 0 means that none is running.
void OrderPanel::StartRoundCountdown() { countdown = StartSequence(StartCountdown()); }

// Shows each value for a full second and ends the round at -1, so "00:00" is also visible for a
// second: a start at 60 without time bonuses ends after 61 seconds. currCountdownValue is read
// afresh on each tick, so seconds added by OrderScored count from the next one. From 9 downwards
// the warning is repeated on every tick.
Sequence OrderPanel::StartCountdown() {
  timerLb->text = FormatTime(currCountdownValue);
  co_await Wait(1);
  for (;;) {
    currCountdownValue -= 1;
    if (currCountdownValue <= warningSeconds) {
      SoundManager::Instance()->PlayRunningOutofTimeSound();
      timerLb->color = {1, 0, 0, 1};
      Tween::RestartOn<TweenScale>(&timerLb->node());
    }
    if (currCountdownValue < 0) {
      TimeOver();
      co_return;
    }
    timerLb->text = FormatTime(currCountdownValue);
    co_await Wait(1);
  }
}

bool OrderPanel::LatchRoundEnd() {
  if (roundOver) return false;
  // Set before the payment below: the order then adds no time, no new order is drawn, and a target
  // reached by that payment can't close the round a second time.
  roundOver = true;
  if (countdown) StopSequence(countdown);
  countdown = 0;
  DisableColliders();
  if (servedUnpaid) {
    // The delayed call is cancelled because the direct call takes its place; otherwise the order
    // would be paid twice.
    CancelInvoke("ShowNextOption");
    ShowNextOption();
  }
  return true;
}

// Plays backwards the fade that StartRound played forwards, with its own timing set before it
// starts.
void OrderPanel::DarkenForClosing() {
  if (TweenAlpha* fade = transparentImage->GetComponent<TweenAlpha>()) {
    fade->delay = 0;
    fade->duration = 1.5f;
    fade->PlayReverse();
  }
}

Sequence OrderPanel::GameOver() {
  ZDUtilities::Instance()->ShowCrossPromo();
  co_await Wait(handOverDelay);
  // Read from the label after the wait, when the latch has long settled the score, and stored
  // before the score board is pushed.
  GameManager::Instance()->currScoreTimerMode = RoundScore();
  GameNavigationController::Instance()->PushPanel(GameState::ScoreBoard);
}

// 125 seconds gives 2 and 5, shown as "02:05"; from 100 minutes on the first part grows to three
// digits. Sixteen characters hold the result for any int.
std::string OrderPanel::FormatTime(int seconds) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
  return text;
}
