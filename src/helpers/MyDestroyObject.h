// Destroys its node a set time after its first frame.
#pragma once

#include "platform/scene/Behaviour.h"

class MyDestroyObject : public Behaviour {
  GRILLORY_BEHAVIOUR(MyDestroyObject)
 public:
  float destroyTime = 0;

  void DestroyMyObject();
  void Start() override { Invoke("DestroyMyObject", destroyTime); }
};
