// The base of the physics colliders: the trigger flag, ray tests and the world box that
// trigger overlaps use. It also remembers which colliders it touches, so that Physics::Step
// reports each overlap once, when it starts.
#pragma once

#include <vector>

#include "platform/Object.h"
#include "platform/graphics/Bounds.h"
#include "platform/graphics/Ray.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/Behaviour.h"

class Collider : public Behaviour {
  GRILLORY_BEHAVIOUR(Collider)

 public:
  // Overlaps with this collider raise OnTriggerEnter; raycasts hit triggers too.
  bool isTrigger = false;

  // The nearest hit within `maxDistance` along the ray; false on a miss.
  virtual bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) = 0;
  // The axis-aligned world box around the collider.
  virtual Bounds WorldBounds() const = 0;

  // Whether the last Physics::Step reported an overlap with `other` that still lasts.
  bool IsTouching(const Collider& other) const;

  void OnDisable() override { touching.clear(); }

 private:
  friend class Physics;

  // Colliders whose overlap with this one has been reported and still lasts.
  std::vector<Ref<Collider>> touching;
};
