// Hit testing in draw order.
#include "platform/ui/UIHitTest.h"

#include "platform/ui/BoxCollider.h"
#include "platform/ui/UIDrawList.h"

// Rebuilds the draw list for the given framebuffer size, so the answer follows the scene as it is
// at the call, then walks the colliders from last drawn to first and returns the first hit.
BoxCollider* UIHitTest::Topmost(Scene& scene, Vector2 screenPoint, int screenWidth, int screenHeight) {
  UIDrawList list;
  list.Build(scene, screenWidth, screenHeight);
  const Vector2 reference = list.screen().ToReference(screenPoint);
  const auto& colliders = list.colliders();
  for (auto it = colliders.rbegin(); it != colliders.rend(); ++it) {
    const PixelRect& clip = it->clip;
    // Clips are half-open in pixels: with x 0 and width 100, 99.5 is inside and 100 is not.
    const bool insideClip = screenPoint.x >= clip.x && screenPoint.x < clip.Right() && screenPoint.y >= clip.y &&
                            screenPoint.y < clip.Bottom();
    if (insideClip && it->collider->Contains(reference)) return it->collider;
  }
  return nullptr;
}
