// The Maker mode panel: free burger building with the item buttons, without an order, a
// clock or a score. The stack takes any piece under two bun rules, the tray up to four
// add-ons; the delete button takes back the last placement and the bell serves the tray,
// which slides away and comes back empty.
//
//   state     ingredient buttons                 add-on buttons          bell
//   empty     only "1" is placed                 placed                  sound only
//   building  any; only "2" on a full stack      placed; a 5th ignored   serves
//   closed    disabled (the top bun is on)       placed; a 5th ignored   serves
//   serving   disabled                           disabled                serves again
//
// It owns the undo stack of the current tray; the tray, the stack, the buttons and their
// animations are scene data.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "game/screens/BasePanel.h"
#include "game/state/ServedBurger.h"
#include "platform/Object.h"
#include "platform/scene/Node.h"
#include "platform/ui/BoxCollider.h"
#include "platform/ui/TextureWidget.h"

class GameplayBurgerCreator : public BasePanel {
  GRILLORY_BEHAVIOUR(GameplayBurgerCreator)

 public:
  // The height of the stack's top while it is empty, and once it holds 21 pieces.
  static constexpr float emptyOffset = 5;
  static constexpr float fullOffset = 215;
  static constexpr float pieceHeight = 10;
  static constexpr int adonSlots = 4;
  static constexpr float servingSeconds = 1;

  // Something was placed since the tray was last cleared: the bell serves only then.
  bool isServed = false;
  // Add-on pictures on the tray, and the slot the next one takes.
  int adonPos = 0;
  // The undo stack: every placed node in placement order, with the height each added
  // (10 for a stack piece, 0 for an add-on picture).
  std::vector<Ref<Node>> ingredients;
  std::vector<int> offsetToRemove;
  Ref<Node> itemClone;
  // The height of the stack's top; the next piece stands 10 higher.
  float offset = emptyOffset;

  Ref<Node> burger;
  Ref<Node> tray;
  Ref<Node> adonsParent;
  Ref<TextureWidget> itemTxt;
  Ref<TextureWidget> adonTxt;
  // Add-on placement groups; this mode places in group 2, whose first four children are the slots.
  std::vector<Ref<Node>> adonsPositions;
  // The twelve ingredient buttons first, then the add-on buttons.
  std::vector<Ref<BoxCollider>> itemsColliders;
  Ref<Node> transparentImage;
  // Flashed when the first piece is not the bottom bun / a full stack gets no top bun.
  Ref<Node> highlightImage1;
  Ref<Node> highlightImage2;
  // Shown from a serve until the next placement; opens the eating screen.
  Ref<Node> eatBtn;

  // Item buttons pass their own node, named by its item number.
  void IngredientsItemClicked(Node* item);
  void AdonsItemClicked(Node* item);
  // Puts the picture of add-on `itemName` on the tray, in slot `adonPos` of placement group `index`.
  void AssignAdons(int index, const std::string& itemName);
  void BellBtnClicked();
  void DeleteBtnClicked();
  // Clears the tray once it is served.
  void ShowNextOption();
  void EnableColliders();
  void DisableColliders();
  // Disables the twelve ingredient buttons only. A disabled button is dimmed.
  void DisableItemsColliders();
  // Eats the burger just served: the eating screen over the Maker.
  void EatBtnClicked();
  // The items' placed pictures.
  std::vector<std::shared_ptr<Texture2D>> PicturesPicked() const override;

  void Start() override;

 private:
  // The tap breaks a bun rule: the highlight flashes with the wrong-option sound.
  void Refuse(Node* highlight);
  void SetButtonLive(std::size_t index, bool live);
  void Placed(Node& placed, int item, int height);
  // The tray's placements as the eating screen takes them.
  ServedBurger TrayContents() const;
  void PlayPlacement();

  // The bell sent the tray away and it has not been cleared yet.
  bool trayAway = false;
  // Parallel to `ingredients`: the item number of each placement.
  std::vector<int> placedItems;
};
