// The item-unlocked screen's set-up, celebration and continue button.
#include "game/screens/NewItem.h"

#include "adlib/ZDUtilities.h"
#include "game/audio/SoundManager.h"
#include "game/screens/GameNavigationController.h"
#include "game/state/GameManager.h"
#include "platform/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Reflect.h"

// Presents the item that the career update has just unlocked, then hands over to the career day.
// ScoreBoard raises isNewItemUnlocked and moves the stored unlock index on; Start takes the flag
// down, shows the entry before that index and celebrates only when ShowEntry found it in the
// tables.
GRILLORY_REGISTER(NewItem, BasePanel) {
  type.Field("itemNameLb", &NewItem::itemNameLb);
  type.Field("unlockedItem", &NewItem::unlockedItem);
  type.Field("confettiParticle", &NewItem::confettiParticle);
  type.Method("ContinuedButtonClicked", &NewItem::ContinuedButtonClicked);
}

void NewItem::Start() {
  ZDUtilities::Instance()->LogScreen("NewItemUnlocked_Grillory");
  ZDUtilities::Instance()->HideCrossPromo();
  GameManager& manager = *GameManager::Instance();
  manager.isNewItemUnlocked = false;
  // The stored index already points at the next unlock, so 3 means that entry 2 was just opened; 0
  // gives -1, which ShowEntry turns down.
  if (!ShowEntry(manager.UnlockItemIndex() - 1)) return;
  SoundManager::Instance()->PlayCelebrationSound();
  if (confettiParticle) confettiParticle->SetActive(true);
}

bool NewItem::ShowEntry(int entry) {
  const GameManager& manager = *GameManager::Instance();
  if (entry < 0 || entry >= static_cast<int>(manager.itemsNames.size()) ||
      entry >= static_cast<int>(manager.itemsToUnlockIndex.size())) {
    Log::Error("no unlocked item to show: unlock entry " + std::to_string(entry) + " has no name or picture");
    return false;
  }
  itemNameLb->text = manager.itemsNames[entry];
  std::string error;
  unlockedItem->mainTexture =
      Resources::LoadTexture("items/" + std::to_string(manager.itemsToUnlockIndex[entry]), &error);
  // A missing picture is only logged: the name is already set and the result stays true, so the
  // celebration goes ahead.
  if (!unlockedItem->mainTexture) Log::Warning("the unlocked item has no picture: " + error);
  // Fillings are wide side views, add-ons upright: each keeps its own proportions.
  else unlockedItem->MakePixelPerfect();
  return true;
}

void NewItem::ContinuedButtonClicked() {
  SoundManager::Instance()->PlayButtonClickSound();
  GameNavigationController::Instance()->PushPanel(GameState::CareerMode);
}
