// The notice that progress cannot be kept: a card at the top of the screen, over whatever
// screen is up, shown once a run as soon as the preference store says that what is written
// will not outlast the run (a full or forbidden browser storage, a save file that cannot be
// written or is held by another program). The game plays on around it; OK hides it.
#pragma once

#include "platform/Object.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Node.h"
#include "platform/ui/Label.h"

class ProgressNotice : public Behaviour {
  GRILLORY_BEHAVIOUR(ProgressNotice)
 public:
  // Settings: the card, inactive as laid out, and its message.
  Ref<Node> card;
  Ref<Label> messageLb;

  void Update() override;
  void OkBtnClicked();

 private:
  bool shown = false;
};
