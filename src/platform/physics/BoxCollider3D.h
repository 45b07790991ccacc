// A box collider in world space: `center` and `size` in the node's local units. The node's
// scale stretches it and a rotation about z is covered by the box around the turned corners.
// (The UI's BoxCollider is the input hit area of widgets; this one is for physics.)
#pragma once

#include "platform/physics/Collider.h"

class BoxCollider3D : public Collider {
  GRILLORY_BEHAVIOUR(BoxCollider3D)

 public:
  Vector3 center;
  Vector3 size = Vector3::One();

  bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) override;
  Bounds WorldBounds() const override;
};
