// Routes the pointer to the UI: a tap (pointer down, then up on the same collider) clicks
// the topmost enabled collider under the pointer, which runs the click bindings of its
// buttons; buttons see their hover and pressed states; a press inside a scroll view drags
// its panel. Disabled colliders are not hit, so a tap passes through them.
//
//   pointer event   what happens
//   down            the collider under it is pressed (its buttons show pressed); its scroll
//                   view, if any, stops springing and follows the pointer from now on
//   move            a pressed scroll view moves with the pointer; once it moved farther than
//                   dragThreshold the press is no tap any more (the buttons are released)
//   up              click, when the collider under it is the pressed one; the scroll view
//                   springs back within its bounds; everything is released
#pragma once

#include <vector>

#include "platform/Object.h"
#include "platform/input/InputEvent.h"
#include "platform/math/Vector3.h"
#include "platform/ui/UIScreen.h"

class BoxCollider;
class Scene;
class ScrollView;

class EventSystem {
 public:
  // Reference units a scroll view may move under a press before the press stops being a tap.
  static constexpr float dragThreshold = 12;

  // Handles one frame's pointer events (other kinds are ignored) on a framebuffer of
  // `width` x `height` pixels.
  void Process(Scene& scene, const std::vector<InputEvent>& events, int width, int height);
  // The collider a press started on and that may still be clicked, or null.
  BoxCollider* pressedCollider() const { return pressed.Get(); }

 private:
  void PointerDown(Scene& scene, Vector2 point);
  void PointerMove(Vector2 point);
  void PointerUp(Scene& scene, Vector2 point);
  void SetPressed(BoxCollider* collider);
  void UpdateHover(Scene& scene, Vector2 point);
  Vector2 ToReference(Vector2 point) const;

  Ref<BoxCollider> pressed;
  Ref<BoxCollider> hovered;
  Ref<ScrollView> dragging;
  Vector2 lastPoint;
  float dragDistance = 0;
  int screenWidth = 0;
  int screenHeight = 0;
  UIScreen screen;  // this frame's mapping, for drag distances in reference units
};
