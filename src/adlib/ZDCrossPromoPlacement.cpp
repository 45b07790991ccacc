// The placement's enable and disable reactions.
#include "adlib/ZDCrossPromoPlacement.h"

#include "adlib/ZDUtilities.h"
#include "platform/scene/Reflect.h"

// Turns the node's enabling and disabling into show and hide calls on the service, and does
// nothing while there is no service instance.
GRILLORY_REGISTER(ZDCrossPromoPlacement, Behaviour) {}

void ZDCrossPromoPlacement::OnEnable() {
  if (ZDUtilities* service = ZDUtilities::Instance()) service->ShowCrossPromo();
}

void ZDCrossPromoPlacement::OnDisable() {
  if (ZDUtilities* service = ZDUtilities::Instance()) service->HideCrossPromo();
}
