// Raycasts against the colliders of the current scene and the once-a-frame trigger check.
//
// Step belongs in the frame loop right after Scene::Frame and before rendering: it sees the
// positions that this frame's Update, tweens and LateUpdate left, and what the notified
// behaviours change shows from the next frame on.
#pragma once

#include <limits>

#include "platform/graphics/LayerMask.h"
#include "platform/graphics/Ray.h"
#include "platform/physics/RaycastHit.h"

class Scene;

class Physics {
 public:
  static constexpr float Infinity = std::numeric_limits<float>::infinity();

  // The nearest enabled collider on an active node whose layer is in `layerMask`, within
  // `maxDistance` along the ray; `hit` is only written on a hit.
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                      int layerMask = LayerMask::Everything());

  // Starts of overlaps between enabled colliders of which at least one is a trigger: every
  // behaviour on each of the two nodes gets OnTriggerEnter with the other collider, once
  // per overlap start. Disabled behaviours hear it too, so that they can enable themselves.
  // An overlap ends when the boxes part or either collider is disabled or deactivated.
  static void Step(Scene& scene);
};
