// A collider shaped like a mesh: its own mesh, or else the one of its node's MeshFilter at
// the time of the query. Rays hit either side of its triangles and report the texture
// coordinate there; as a trigger it overlaps with the box around its vertices.
#pragma once

#include <memory>

#include "platform/graphics/Mesh.h"
#include "platform/physics/Collider.h"

class MeshCollider : public Collider {
  GRILLORY_BEHAVIOUR(MeshCollider)

 public:
  std::shared_ptr<Mesh> sharedMesh;

  bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) override;
  // An empty box at the node's position when there is no mesh or it has no vertices.
  Bounds WorldBounds() const override;

 private:
  const Mesh* CurrentMesh() const;
};
