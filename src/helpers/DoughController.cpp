// The dough's reaction to an entering collider.
#include "helpers/DoughController.h"

#include "platform/Log.h"
#include "platform/scene/Reflect.h"
#include "platform/ui/TweenScale.h"

// Handles each trigger entry as one step of work: a matching node grows until it is large enough,
// and a further entry ends the job. Both references must be set before anything enters.
GRILLORY_REGISTER(DoughController, Behaviour) {
  type.Field("colName", &DoughController::colName);
  type.Field("objToNotify", &DoughController::objToNotify);
}

void DoughController::OnTriggerEnter(Behaviour& other) {
  if (!colName || !objToNotify) {
    Log::Error("DoughController on '" + node().Path() + "': colName and objToNotify must both be set");
    return;
  }
  Node& entering = other.node();
  // Matched by name, so any node named like colName counts, not just that one.
  if (entering.name != colName->name) return;
  const Vector3 s = entering.localScale;
  if (s.x < fullScale) {
    TweenScale::Begin(entering, 1, {s.x + growth, s.y + growth, 0});
    return;
  }
  other.SetEnabled(false);
  objToNotify->SendMessage("ToolApplyDone");
}
