// The Maker panel's set-up, the bun rules, add-on slots, the undo stack and the bell.
#include "game/play/GameplayBurgerCreator.h"

#include <algorithm>

#include "adlib/ZDUtilities.h"
#include "game/audio/SoundManager.h"
#include "game/play/ItemNumbers.h"
#include "game/play/ItemPictures.h"
#include "game/screens/GameNavigationController.h"
#include "game/state/GameManager.h"
#include "platform/Log.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"
#include "platform/ui/NodeAnimation.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/TweenPosition.h"
#include "platform/ui/UIFields.h"
#include "platform/ui/Widget.h"

GRILLORY_REGISTER(GameplayBurgerCreator, BasePanel) {
  type.Field("isServed", &GameplayBurgerCreator::isServed);
  type.Field("adonPos", &GameplayBurgerCreator::adonPos);
  type.Field("offset", &GameplayBurgerCreator::offset);
  type.Field("burger", &GameplayBurgerCreator::burger);
  type.Field("tray", &GameplayBurgerCreator::tray);
  type.Field("adonsParent", &GameplayBurgerCreator::adonsParent);
  type.Field("itemTxt", &GameplayBurgerCreator::itemTxt);
  type.Field("adonTxt", &GameplayBurgerCreator::adonTxt);
  type.Field("adonsPositions", &GameplayBurgerCreator::adonsPositions);
  type.Field("itemsColliders", &GameplayBurgerCreator::itemsColliders);
  type.Field("transparentImage", &GameplayBurgerCreator::transparentImage);
  type.Field("highlightImage1", &GameplayBurgerCreator::highlightImage1);
  type.Field("highlightImage2", &GameplayBurgerCreator::highlightImage2);
  type.Field("eatBtn", &GameplayBurgerCreator::eatBtn);
  type.Method("IngredientsItemClicked", &GameplayBurgerCreator::IngredientsItemClicked);
  type.Method("AdonsItemClicked", &GameplayBurgerCreator::AdonsItemClicked);
  type.Method("BellBtnClicked", &GameplayBurgerCreator::BellBtnClicked);
  type.Method("DeleteBtnClicked", &GameplayBurgerCreator::DeleteBtnClicked);
  type.Method("ShowNextOption", &GameplayBurgerCreator::ShowNextOption);
  type.Method("EnableColliders", &GameplayBurgerCreator::EnableColliders);
  type.Method("DisableColliders", &GameplayBurgerCreator::DisableColliders);
  type.Method("DisableItemsColliders", &GameplayBurgerCreator::DisableItemsColliders);
  type.Method("EatBtnClicked", &GameplayBurgerCreator::EatBtnClicked);
}

namespace {
constexpr int adonGroup = 2;
constexpr float dimmedAlpha = 0.5f;
}  // namespace

std::vector<std::shared_ptr<Texture2D>> GameplayBurgerCreator::PicturesPicked() const {
  return PlacedPictures(itemsColliders);
}

void GameplayBurgerCreator::Start() {
  ZDUtilities::Instance()->LogScreen("BurgerCreator_Grillory");
  ZDUtilities::Instance()->HideCrossPromo();
  SoundManager::Instance()->StopOneShotGameLoop(this);
  GameManager::Instance()->gameMode = GameMode::MakerMode;
  ingredients.clear();
  offsetToRemove.clear();
  if (TweenAlpha* fade = transparentImage ? transparentImage->GetComponent<TweenAlpha>() : nullptr) fade->PlayForward();
}

void GameplayBurgerCreator::IngredientsItemClicked(Node* item) {
  if (!item) return;
  const std::string& name = item->name;
  const int number = ItemNumber(name);
  // Bun rules: an empty stack takes only the bottom bun, a full one only the top bun.
  const bool empty = offset == emptyOffset;
  if ((empty && number != ItemNumbers::bottomBun) || (offset == fullOffset && number != ItemNumbers::topBun)) {
    Refuse(empty ? highlightImage1 : highlightImage2);
    return;
  }
  SoundManager::Instance()->PlayBurgerItemSound(number - 1);
  offset += pieceHeight;
  itemTxt->mainTexture = ItemPicture(name);
  Node* piece = scene().Instantiate(itemTxt->node(), burger);
  itemClone = piece;
  piece->localPosition = {0, offset, 0};
  // Buns and fillings differ in height; each piece keeps its picture's own size.
  if (TextureWidget* widget = piece->GetComponent<TextureWidget>()) widget->MakePixelPerfect();
  piece->SetActive(true);
  PlayPlacement();
  Placed(*piece, number, static_cast<int>(pieceHeight));
  // A closed burger takes no more pieces; add-ons still go on the tray.
  if (number == ItemNumbers::topBun) DisableItemsColliders();
}

void GameplayBurgerCreator::Refuse(Node* highlight) {
  Tween::RestartOn<TweenAlpha>(highlight);
  SoundManager::Instance()->PlayWrongOptionSound();
}

void GameplayBurgerCreator::AdonsItemClicked(Node* item) {
  if (item) AssignAdons(adonGroup, item->name);
}

void GameplayBurgerCreator::AssignAdons(int index, const std::string& itemName) {
  // The tray holds four add-ons; a fifth is ignored without a sound.
  if (adonPos >= adonSlots) return;
  Node* group = index >= 0 && index < static_cast<int>(adonsPositions.size()) ? adonsPositions[index].Get() : nullptr;
  if (!group || adonPos >= group->childCount()) {
    Log::Warning("add-on placement group " + std::to_string(index) + " has no slot " + std::to_string(adonPos) +
                 "; add-on " + itemName + " is not placed");
    return;
  }
  SoundManager::Instance()->PlayAdonsSound(ItemNumber(itemName) - ItemNumbers::firstAdon);
  Node* slot = group->GetChild(adonPos);
  Node* picture = scene().Instantiate(*slot, adonsParent);
  itemClone = picture;
  if (TextureWidget* widget = picture->GetComponent<TextureWidget>()) widget->mainTexture = ItemPicture(itemName);
  picture->SetActive(true);
  picture->localPosition = slot->localPosition;
  adonPos += 1;
  Placed(*picture, ItemNumber(itemName), 0);
}

// A placement starts the next burger: the one served before can no longer be eaten.
void GameplayBurgerCreator::Placed(Node& placed, int item, int height) {
  ingredients.push_back(&placed);
  offsetToRemove.push_back(height);
  placedItems.push_back(item);
  isServed = true;
  if (eatBtn) eatBtn->SetActive(false);
}

ServedBurger GameplayBurgerCreator::TrayContents() const {
  ServedBurger served;
  for (std::size_t i = 0; i < placedItems.size() && i < offsetToRemove.size(); ++i)
    (offsetToRemove[i] != 0 ? served.stack : served.adons).push_back(placedItems[i]);
  return served;
}

void GameplayBurgerCreator::PlayPlacement() {
  if (NodeAnimation* placement = burger->GetComponent<NodeAnimation>()) placement->Play();
}

void GameplayBurgerCreator::BellBtnClicked() {
  SoundManager::Instance()->PlayTargetDoneSound();
  if (!isServed) return;
  // A tray already on its way out is not sent again: the slide would start over from the
  // counter and bring the served burger back into view.
  if (TweenPosition* slide = tray->GetComponent<TweenPosition>(); slide && !trayAway) slide->PlayForward();
  trayAway = true;
  DisableColliders();
  Invoke("ShowNextOption", servingSeconds);
  GameManager::Instance()->servedBurger = TrayContents();
  if (eatBtn) eatBtn->SetActive(true);
}

void GameplayBurgerCreator::EatBtnClicked() {
  SoundManager::Instance()->PlayButtonClickSound();
  if (GameManager::Instance()->servedBurger.empty()) return;
  if (GameNavigationController* navigation = GameNavigationController::Instance())
    navigation->PushPanel(GameState::BurgerEating);
}

void GameplayBurgerCreator::ShowNextOption() {
  trayAway = false;
  offset = emptyOffset;
  adonPos = 0;
  for (Node* parent : {burger.Get(), adonsParent.Get()})
    for (int i = 0; i < parent->childCount(); ++i) scene().Destroy(parent->GetChild(i));
  EnableColliders();
  ingredients.clear();
  offsetToRemove.clear();
  placedItems.clear();
  isServed = false;
}

// Takes back the last placement. Any button comes back below a full stack, even under a
// top bun; a top bun that closed a full stack leaves the ingredients closed until one more
// piece goes.
void GameplayBurgerCreator::DeleteBtnClicked() {
  SoundManager::Instance()->PlayButtonClickSound();
  if (ingredients.empty()) return;
  const int height = offsetToRemove.back();
  if (height != 0) PlayPlacement();
  else adonPos -= 1;
  if (ingredients.back()) scene().Destroy(ingredients.back());
  offset -= static_cast<float>(height);
  ingredients.pop_back();
  offsetToRemove.pop_back();
  if (!placedItems.empty()) placedItems.pop_back();
  if (ingredients.empty()) isServed = false;
  if (offset < fullOffset) EnableColliders();
}

void GameplayBurgerCreator::EnableColliders() {
  for (std::size_t i = 0; i < itemsColliders.size(); ++i) SetButtonLive(i, true);
}

void GameplayBurgerCreator::DisableColliders() {
  for (std::size_t i = 0; i < itemsColliders.size(); ++i) SetButtonLive(i, false);
}

void GameplayBurgerCreator::DisableItemsColliders() {
  const std::size_t count = std::min<std::size_t>(itemsColliders.size(), ItemNumbers::lastIngredient);
  for (std::size_t i = 0; i < count; ++i) SetButtonLive(i, false);
}

// A button that takes no taps is dimmed with its picture, as the locked modes are.
void GameplayBurgerCreator::SetButtonLive(std::size_t index, bool live) {
  BoxCollider* collider = itemsColliders[index];
  if (!collider) return;
  collider->SetEnabled(live);
  if (Widget* face = collider->node().GetComponent<Widget>()) face->alpha = live ? 1 : dimmedAlpha;
}
