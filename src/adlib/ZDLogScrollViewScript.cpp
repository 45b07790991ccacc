// The log view's slide.
#include "adlib/ZDLogScrollViewScript.h"

#include "platform/scene/Node.h"
#include "platform/scene/Reflect.h"

// Moves the scrolling area between x = 0 and x = 1000 by one flag, which flips even while no area
// is set in the scene.
GRILLORY_REGISTER(ZDLogScrollViewScript, Behaviour) {
  type.Field("scrollview", &ZDLogScrollViewScript::scrollview);
  type.Method("Button_ShowHideLogClicked", &ZDLogScrollViewScript::Button_ShowHideLogClicked);
}

void ZDLogScrollViewScript::Button_ShowHideLogClicked() {
  if (scrollview) scrollview->localPosition = visible ? Vector3{1000, 0, 0} : Vector3{0, 0, 0};
  visible = !visible;
}
