// The item-unlocked screen: announces the ingredient or add-on that the last won career day
// unlocked, with its picture, its name and a celebration, before the day starts. Its
// continue button starts the career day; the screen stays on the stack under it.
#pragma once

#include "game/screens/BasePanel.h"
#include "platform/Object.h"
#include "platform/scene/Node.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextureWidget.h"

class NewItem : public BasePanel {
  GRILLORY_BEHAVIOUR(NewItem)
 public:
  // Settings.
  Ref<Label> itemNameLb;
  Ref<TextureWidget> unlockedItem;
  // The celebration effect, inactive as laid out.
  Ref<Node> confettiParticle;

  void ContinuedButtonClicked();

  void Start() override;

 private:
  // Name and picture of unlock entry `entry`; false when the tables have no such entry.
  bool ShowEntry(int entry);
};
