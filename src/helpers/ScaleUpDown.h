// Pulses its node without end: half a second down to `bigScale`, half a second back to
// `normalScale`, each half starting where the node is.
#pragma once

#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"

class ScaleUpDown : public Behaviour {
  GRILLORY_BEHAVIOUR(ScaleUpDown)
 public:
  static constexpr float halfSeconds = 0.5f;

  Vector3 bigScale{0.9f, 0.9f, 0.9f};
  Vector3 normalScale = Vector3::One();

  void ToBig();
  void ToBigDone() { ToNormal(); }
  void ToNormal();
  void ToNormalDone() { ToBig(); }

  void OnEnable() override { ToBig(); }
};
