// The collider base's type record and overlap memory.
#include "platform/physics/Collider.h"

#include <algorithm>

#include "platform/scene/Reflect.h"

GRILLORY_REGISTER(Collider, Behaviour) { type.Field("isTrigger", &Collider::isTrigger); }

bool Collider::IsTouching(const Collider& other) const {
  return std::find(touching.begin(), touching.end(), &other) != touching.end();
}
