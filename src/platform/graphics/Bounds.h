// An axis-aligned box in world space: what mesh bounds, trigger overlaps and box raycasts use.
#pragma once

#include <algorithm>
#include <limits>

#include "platform/math/Vector3.h"

struct Bounds {
  Vector3 min;
  Vector3 max;

  static Bounds Around(Vector3 point) { return {point, point}; }
  Vector3 center() const { return (min + max) * 0.5f; }
  Vector3 size() const { return max - min; }

  void Encapsulate(Vector3 p) {
    min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
  }
  // Touching faces count as overlapping.
  bool Intersects(const Bounds& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y && min.z <= o.max.z &&
           o.min.z <= max.z;
  }
  // Slab test: the distance along the ray (unit direction) to the first point inside, which is
  // 0 when the origin lies inside; false on a miss.
  bool IntersectRay(Vector3 origin, Vector3 direction, float& distance) const {
    float enter = 0, leave = std::numeric_limits<float>::infinity();
    const float o[3] = {origin.x, origin.y, origin.z}, d[3] = {direction.x, direction.y, direction.z};
    const float lo[3] = {min.x, min.y, min.z}, hi[3] = {max.x, max.y, max.z};
    for (int axis = 0; axis < 3; ++axis) {
      if (d[axis] == 0) {
        if (o[axis] < lo[axis] || o[axis] > hi[axis]) return false;
        continue;
      }
      float t0 = (lo[axis] - o[axis]) / d[axis], t1 = (hi[axis] - o[axis]) / d[axis];
      if (t0 > t1) std::swap(t0, t1);
      enter = std::max(enter, t0);
      leave = std::min(leave, t1);
      if (enter > leave) return false;
    }
    distance = enter;
    return true;
  }
};
