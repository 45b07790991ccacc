// What a raycast reports about the nearest collider it hit.
#pragma once

#include "platform/math/Vector3.h"

class Collider;

struct RaycastHit {
  Vector3 point;
  // Facing the ray's origin.
  Vector3 normal;
  float distance = 0;
  Collider* collider = nullptr;
  // The texture coordinate at the hit, interpolated from the triangle's vertices; mesh
  // colliders only, (0, 0) otherwise.
  Vector2 textureCoord;
  // Mesh colliders only, -1 otherwise.
  int triangleIndex = -1;
};
