// A trigger that grows the matching node that enters it by 0.1 a time until its x scale
// reaches 1.5; the next entry after that switches its collider off and reports completion
// ("ToolApplyDone") to `objToNotify`.
#pragma once

#include "platform/Object.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Node.h"

class DoughController : public Behaviour {
  GRILLORY_BEHAVIOUR(DoughController)
 public:
  static constexpr float fullScale = 1.5f;
  static constexpr float growth = 0.1f;

  // The node whose name the entering collider's node must carry.
  Ref<Node> colName;
  Ref<Node> objToNotify;

  void OnTriggerEnter(Behaviour& other) override;
};
