// Turns its node about its own z axis at a steady speed.
#pragma once

#include "platform/scene/Behaviour.h"

class Rotate : public Behaviour {
  GRILLORY_BEHAVIOUR(Rotate)
 public:
  // Degrees per second of game time.
  float speed = 0;

  void Update() override;
};
