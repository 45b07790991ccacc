// The message pop-up's texts and its OK button.
#include "adlib/ZDMessagePanel.h"

#include "adlib/ZDUtilities.h"
#include "platform/scene/Reflect.h"

// Fills the pop-up's two texts, skipping one that is not set, and passes the OK click to the
// global service, which holds the node to hide; without a service the click does nothing.
GRILLORY_REGISTER(ZDMessagePanel, Behaviour) {
  type.Field("text_title", &ZDMessagePanel::text_title);
  type.Field("text_message", &ZDMessagePanel::text_message);
  type.Method("Button_OkayClicked", &ZDMessagePanel::Button_OkayClicked);
}

void ZDMessagePanel::ShowMessage(const std::string& title, const std::string& message) {
  if (text_title) text_title->text = title;
  if (text_message) text_message->text = message;
}

void ZDMessagePanel::Button_OkayClicked() {
  if (ZDUtilities* service = ZDUtilities::Instance()) service->HideMessagePopUp();
}
