// Vector arithmetic the cameras, meshes and colliders share, and the placement of a node's
// local 3D points in the world.
//
// NOTE: a node's transform is two-dimensional (position, rotation about z, scale in x and y);
// z is a plain offset that adds up along the parents and is never scaled or rotated.
#pragma once

#include <cmath>

#include "platform/math/Vector3.h"
#include "platform/scene/Node.h"

inline float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vector3 Cross(Vector3 a, Vector3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float Length(Vector3 v) { return std::sqrt(Dot(v, v)); }
// The zero vector stays zero.
inline Vector3 Normalized(Vector3 v) {
  const float length = Length(v);
  return length > 0 ? v * (1.0f / length) : Vector3{};
}

// A point in the node's local space, in world space.
inline Vector3 TransformPoint(const Node& node, Vector3 local) {
  const Vector2 xy = node.WorldMatrix().Apply({local.x, local.y});
  return {xy.x, xy.y, node.position().z + local.z};
}
