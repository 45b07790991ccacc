// A ray in world space: an origin and a unit direction.
#pragma once

#include "platform/graphics/Geometry.h"

struct Ray {
  Vector3 origin;
  Vector3 direction{0, 0, 1};

  Ray() = default;
  // The direction is normalised, so distances along the ray are world units.
  Ray(Vector3 from, Vector3 towards) : origin(from), direction(Normalized(towards)) {}

  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};
