// The box's world bounds and the ray test against them.
#include "platform/physics/BoxCollider3D.h"

#include <cmath>

#include "platform/graphics/Geometry.h"
#include "platform/scene/Reflect.h"

// Both queries rest on one axis-aligned box: WorldBounds carries the local corners into world
// space and encloses them, and Raycast tests the ray against that enclosure. A turned box is
// therefore hit on the enclosing box, not on its own slanted faces. Nothing is cached, so each
// call follows the node's current transform.
GRILLORY_REGISTER(BoxCollider3D, Collider) {
  type.Field("center", &BoxCollider3D::center);
  type.Field("size", &BoxCollider3D::size);
}

namespace {
// The outward normal of the box face that `point` lies on.
Vector3 FaceNormal(const Bounds& box, Vector3 point) {
  // Offsets are divided by the half size so that proportions do not decide the face: with half (4,
  // 1, 1), an offset of (2, 1, 0) becomes (0.5, 1, 0) and gives +y.
  const Vector3 c = box.center(), half = box.size() * 0.5f;
  const float dx = half.x > 0 ? (point.x - c.x) / half.x : 0;
  const float dy = half.y > 0 ? (point.y - c.y) / half.y : 0;
  const float dz = half.z > 0 ? (point.z - c.z) / half.z : 0;
  if (std::fabs(dx) >= std::fabs(dy) && std::fabs(dx) >= std::fabs(dz)) return {dx > 0 ? 1.0f : -1.0f, 0, 0};
  if (std::fabs(dy) >= std::fabs(dz)) return {0, dy > 0 ? 1.0f : -1.0f, 0};
  return {0, 0, dz > 0 ? 1.0f : -1.0f};
}
}  // namespace

bool BoxCollider3D::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) {
  const Bounds box = WorldBounds();
  float distance;
  if (!box.IntersectRay(ray.origin, ray.direction, distance) || distance > maxDistance) return false;
  hit = {};
  hit.point = ray.GetPoint(distance);
  hit.normal = FaceNormal(box, hit.point);
  hit.distance = distance;
  hit.collider = this;
  return true;
}

Bounds BoxCollider3D::WorldBounds() const {
  const Vector3 half = size * 0.5f;
  // Starting from a real corner keeps the world origin out of the result.
  Bounds box = Bounds::Around(TransformPoint(node(), center - half));
  for (float x : {-half.x, half.x})
    for (float y : {-half.y, half.y})
      for (float z : {-half.z, half.z}) box.Encapsulate(TransformPoint(node(), center + Vector3{x, y, z}));
  return box;
}
