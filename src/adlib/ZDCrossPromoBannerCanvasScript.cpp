// The banner canvas's survival and its tap.
#include "adlib/ZDCrossPromoBannerCanvasScript.h"

#include "adlib/ZDUtilities.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"

// Registers the tap handler under the text "BannerClicked" and passes each tap to the service, if
// there is one.
GRILLORY_REGISTER(ZDCrossPromoBannerCanvasScript, Behaviour) {
  type.Method("BannerClicked", &ZDCrossPromoBannerCanvasScript::BannerClicked);
}

void ZDCrossPromoBannerCanvasScript::Awake() {
  scene().DontDestroyOnLoad(&node());
  // The search counts this canvas too, so only a count above one means that another exists.
  if (scene().FindObjectsOfType<ZDCrossPromoBannerCanvasScript>().size() > 1) scene().Destroy(&node());
}

void ZDCrossPromoBannerCanvasScript::BannerClicked() {
  if (ZDUtilities* service = ZDUtilities::Instance()) service->ItemClicked();
}
