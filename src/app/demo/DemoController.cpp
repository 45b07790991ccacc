// The demonstration scene's button handlers.
#include "app/demo/DemoController.h"

#include "platform/ApplicationServices.h"
#include "platform/input/Input.h"
#include "platform/scene/Reflect.h"
#include "platform/ui/ButtonWidget.h"
#include "platform/ui/NodeAnimation.h"
#include "platform/ui/ValueAnimation.h"

// Registers the fields and methods under the names that scene files bind, then answers the clicks.
// Renaming a string here breaks the scenes that use it. The referenced parts are optional: each
// handler tests what it uses and does without what is missing.
GRILLORY_REGISTER(DemoController, Behaviour) {
  type.Field("counterLb", &DemoController::counterLb);
  type.Field("counterTween", &DemoController::counterTween);
  type.Field("toastTween", &DemoController::toastTween);
  type.Field("pickedLb", &DemoController::pickedLb);
  type.Field("burst", &DemoController::burst);
  type.Field("burstButton", &DemoController::burstButton);
  type.Field("storeUrl", &DemoController::storeUrl);
  type.Method("PlayClicked", &DemoController::PlayClicked);
  type.Method("BurstClicked", &DemoController::BurstClicked);
  type.Method("SoundClicked", &DemoController::SoundClicked);
  type.Method("ItemClicked", &DemoController::ItemClicked);
  type.Method("RateClicked", &DemoController::RateClicked);
}

void DemoController::PlayClicked() {
  ++tapCount;
  if (counterLb) counterLb->text = "Taps: " + std::to_string(tapCount);
  // The casts give both pointers one common type, which the braced list needs. Each tween is
  // restarted from its beginning if it is set, even when the other is not.
  for (Tween* tween : {static_cast<Tween*>(counterTween.Get()), static_cast<Tween*>(toastTween.Get())})
    if (tween) tween->Restart();
}

void DemoController::BurstClicked() {
  // A disabled burst emits as it is enabled.
  if (burst) burst->enabled() ? burst->Emit() : burst->SetEnabled(true);
  // Tested separately from the burst, so either reference works without the other.
  if (!burstButton) return;
  // Pops back out from a squeeze, overshooting a little on the way.
  burstButton->localScale = {0.8f, 0.8f, 1};
  ValueAnimation::ScaleTo(*burstButton, Vector3::One(), 0.35f, Ease::Back, "");
}

void DemoController::SoundClicked(Node* button) {
  ButtonWidget* widget = button ? button->GetComponent<ButtonWidget>() : nullptr;
  // Leaves before `muted` flips, so the flag and the icon cannot get out of step.
  if (!widget) return;
  muted = !muted;
  // The first tap sets `muted`, giving "button_mute" and "button_mute_pressed"; the second returns
  // to the sound pair.
  const std::string icon = muted ? "button_mute" : "button_sound";
  widget->normalSprite = icon;
  widget->pressedSprite = icon + "_pressed";
  // Comes after both names are set, so the button refreshes with the new pair.
  widget->Refresh();
}

void DemoController::ItemClicked(Node* item) {
  if (!item) return;
  // The label and the squash are independent, so an item without an animation is still named.
  if (pickedLb) pickedLb->text = "Picked item " + item->name;
  if (NodeAnimation* squash = item->GetComponent<NodeAnimation>()) squash->Play();
}

void DemoController::RateClicked() { ApplicationServices::OpenURL(storeUrl); }

void DemoController::Update() {
  // The back key arrives under the name "Escape".
  if (Input::GetKeyDown("Escape")) ApplicationServices::Quit();
}
