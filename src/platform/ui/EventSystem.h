// Routes the pointers to the UI. Every finger is a pointer of its own and the mouse is one
// more: a press belongs to the pointer that made it, and a tap (that pointer down, then up on
// the same collider) clicks the topmost enabled collider under it, which runs the click
// bindings of its buttons, whatever the other pointers do meanwhile. Buttons show pressed
// while any pointer presses them and hover under the mouse; a press inside a scroll view drags
// its panel. Disabled colliders are not hit, so a tap passes through them.
//
//   pointer event   what happens to that pointer's press
//   down            the collider under it is pressed (its buttons show pressed); its scroll
//                   view, if no other pointer drags it, stops springing and follows this
//                   pointer from now on
//   move            a dragged scroll view moves with it; once it moved farther than
//                   dragThreshold the press is no tap any more (the buttons are released);
//                   outside a scroll view, a pointer that slid off its collider lets it go
//   up              click, when the collider under it is the pressed one; then the other
//                   pointers on that collider let it go too (two fingers on one button make
//                   one tap); its scroll view springs back within its bounds
//   cancel          (a touch the system took away) released, no click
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
  // The mouse's pointer id; fingers are their finger ids (0 and up).
  static constexpr int mousePointer = -1;

  // Handles one frame's pointer and touch events (other kinds are ignored) on a framebuffer
  // of `width` x `height` pixels.
  void Process(Scene& scene, const std::vector<InputEvent>& events, int width, int height);
  // The collider the pointer's press started on and that it may still click, or null.
  BoxCollider* pressedCollider(int pointer = mousePointer) const;

 private:
  struct Press {
    int pointer = mousePointer;
    Ref<BoxCollider> collider;
    Ref<ScrollView> dragging;
    Vector2 lastPoint;
    float dragDistance = 0;
    bool movedThisFrame = false;
  };

  void Down(Scene& scene, int pointer, Vector2 point);
  void Move(int pointer, Vector2 point);
  void Up(Scene& scene, int pointer, Vector2 point, bool canceled);
  // Presses that slid off their collider this frame let it go.
  void ReleaseSlidOff(Scene& scene);
  Press* Find(int pointer);
  bool Dragged(const ScrollView* view) const;
  // A collider shows pressed while at least one press holds it.
  void Hold(Press& press, BoxCollider* collider);
  void Release(Press& press);
  int HeldBy(const BoxCollider* collider) const;
  void UpdateHover(Scene& scene, Vector2 point);
  Vector2 ToReference(Vector2 point) const;

  std::vector<Press> presses;
  Ref<BoxCollider> hovered;
  int screenWidth = 0;
  int screenHeight = 0;
  UIScreen screen;  // this frame's mapping, for drag distances in reference units
};
