// Which collider a tap lands on: the topmost (last drawn) enabled BoxCollider under a
// framebuffer point, inside the clip of its scroll views and the reference area.
// Disabled colliders are not there at all, so a tap goes through them to what lies below.
#pragma once

#include "platform/math/Vector3.h"

class BoxCollider;
class Scene;

class UIHitTest {
 public:
  // Null when no collider lies under the point.
  static BoxCollider* Topmost(Scene& scene, Vector2 screenPoint, int screenWidth, int screenHeight);
};
