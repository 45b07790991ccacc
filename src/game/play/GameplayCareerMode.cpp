// The career day's set-up, unlocked pools, first order, set draw, hand hint and end.
#include "game/play/GameplayCareerMode.h"

#include <algorithm>

#include "adlib/ZDUtilities.h"
#include "game/audio/SoundManager.h"
#include "game/state/GameManager.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/scene/Reflect.h"
#include "platform/ui/TweenAlpha.h"

GRILLORY_REGISTER(GameplayCareerMode, OrderPanel) {
  type.Field("isHandVisible", &GameplayCareerMode::isHandVisible);
  type.Field("availableItemsCount", &GameplayCareerMode::availableItemsCount);
  type.Field("availableAdonsCount", &GameplayCareerMode::availableAdonsCount);
  type.Field("dayLb", &GameplayCareerMode::dayLb);
  type.Field("endServiceLb", &GameplayCareerMode::endServiceLb);
  type.Field("burgerItems", &GameplayCareerMode::burgerItems);
  type.Field("adonsItems", &GameplayCareerMode::adonsItems);
  type.Field("highlightImage", &GameplayCareerMode::highlightImage);
  type.Method("InitializeArray", &GameplayCareerMode::InitializeArray);
}

namespace {
constexpr float firstOrderDelay = 2;

// Counts the unlocked entries of `catalog` and hides the button of each locked one; entry i
// of the catalog belongs to `buttons` entry i.
int ShowUnlockedButtons(const ItemCatalog& catalog, const std::vector<Ref<Node>>& buttons) {
  int unlocked = 0;
  int i = 0;
  for (const auto& [key, item] : catalog) {
    if (!item->isLocked()) unlocked += 1;
    else if (i < static_cast<int>(buttons.size()) && buttons[i]) buttons[i]->SetActive(false);
    ++i;
  }
  return unlocked;
}
}  // namespace

void GameplayCareerMode::Start() {
  StartRound(
      {"CareerMode_Grillory", GameMode::CareerMode, &GameManager::CareerModeTarget, &GameManager::CareerModeTimer});
  StartSequence(StartGame());
}

void GameplayCareerMode::RoundDetails() {
  const int day = GameManager::Instance()->TotalDaysCount();
  dayLb->text = "Day  " + std::to_string(day);
  if (day > lastHandDay) isHandVisible = false;
  InitializeArray();
}

void GameplayCareerMode::InitializeArray() {
  const GameManager& manager = *GameManager::Instance();
  availableItemsCount += ShowUnlockedButtons(manager.grillory_itemsList, burgerItems);
  availableAdonsCount += ShowUnlockedButtons(manager.grillory_adonsList, adonsItems);
}

Sequence GameplayCareerMode::StartGame() {
  co_await Wait(firstOrderDelay);
  ZDUtilities::Instance()->HideCrossPromo();
  DrawOrder();
  StartRoundCountdown();
  PopulateMirrorLists();
  OrderArmed();
}

// Among the first D sets, D from the difficulty table; never more sets than the card has.
int GameplayCareerMode::DrawSetIndex() {
  const GameManager& manager = *GameManager::Instance();
  const auto level = manager.levelDifficultySets.find(manager.currDifficultyLevel);
  int sets = level == manager.levelDifficultySets.end() ? 1 : level->second;
  if (sets > static_cast<int>(burgerSets.size())) {
    Log::Warning("the difficulty asks for " + std::to_string(sets) + " burger sets; the card has " +
                 std::to_string(burgerSets.size()));
    sets = static_cast<int>(burgerSets.size());
  }
  return Random::Range(0, std::max(sets, 1));
}

void GameplayCareerMode::TimeOver() {
  if (!LatchRoundEnd()) return;
  SoundManager::Instance()->PlayTimeoutSound();
  SoundManager::Instance()->StopInGameLoop();
  DarkenForClosing();
  endServiceLb->node().SetActive(true);
  const bool missed = RoundScore() < GameManager::Instance()->currTargetTimerMode;
  expressionLb->text = missed ? "Oops..\n\nSo Close" : "Impressive";
  expressionLb->node().SetActive(true);
  StartSequence(GameOver());
}

// A new order, or the same one re-armed after a mistake: the hand on its first ingredient.
void GameplayCareerMode::OrderArmed() {
  if (isHandVisible && !itemsInOption.empty()) ShowHand(itemsInOption.front(), true);
}

// The hand moves on to the next ingredient and leaves the button just tapped.
void GameplayCareerMode::IngredientPlaced(Node& item) {
  if (!isHandVisible) return;
  if (!itemsInOption.empty()) ShowHand(itemsInOption.front(), true);
  if (Node* hand = item.FindChild("hand")) hand->SetActive(false);
}

// Before the order is re-armed, the hand leaves the ingredient that was expected.
void GameplayCareerMode::MistakeMade() {
  if (isHandVisible && !itemsInOption.empty()) ShowHand(itemsInOption.front(), false);
}

Node* GameplayCareerMode::Hand(int number) const {
  if (number < 1 || number > static_cast<int>(itemsColliders.size()) || !itemsColliders[number - 1]) return nullptr;
  return itemsColliders[number - 1]->node().FindChild("hand");
}

void GameplayCareerMode::ShowHand(int number, bool shown) const {
  if (Node* hand = Hand(number)) hand->SetActive(shown);
}
