// The library's message pop-up: a title, a message and an OK button that hides it.
#pragma once

#include <string>

#include "platform/Object.h"
#include "platform/scene/Behaviour.h"
#include "platform/ui/UIText.h"

class ZDMessagePanel : public Behaviour {
  GRILLORY_BEHAVIOUR(ZDMessagePanel)
 public:
  Ref<UIText> text_title;
  Ref<UIText> text_message;

  void ShowMessage(const std::string& title, const std::string& message);
  // Hides the pop-up through the service.
  void Button_OkayClicked();
};
