// Taps, presses, hovers and scroll-view drags from the pointer events.
#include "platform/ui/EventSystem.h"

#include "platform/scene/Scene.h"
#include "platform/ui/BoxCollider.h"
#include "platform/ui/ButtonWidget.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UIHitTest.h"
#include "platform/ui/UIRoot.h"

namespace {
// Turns a frame's pointer events into presses, drags, clicks and hovers. Process sets the screen
// size and mapping first, because the hit tests and drag distances use them, then handles the
// events in order. The pressed and hovered colliders and the dragged scroll view are kept between
// frames as references, so each is tested for null before use. ForEachButton accepts null as "no
// collider", which lets SetPressed and UpdateHover treat entering and leaving alike.
template <class Visit>
void ForEachButton(BoxCollider* collider, const Visit& visit) {
  if (!collider) return;
  for (ButtonWidget* button : collider->node().GetComponents<ButtonWidget>()) visit(*button);
}
}  // namespace

void EventSystem::Process(Scene& scene, const std::vector<InputEvent>& events, int width, int height) {
  screenWidth = width;
  screenHeight = height;
  const UIRoot* root = scene.FindObjectOfType<UIRoot>();
  screen = root ? root->Screen(width, height) : UIScreen::Fit(width, height);
  bool pointerSeen = false;
  Vector2 point;
  for (const InputEvent& event : events) {
    point = {event.x, event.y};
    switch (event.kind) {
      case InputEventKind::PointerDown: PointerDown(scene, point); break;
      case InputEventKind::PointerMove: PointerMove(point); break;
      case InputEventKind::PointerUp: PointerUp(scene, point); break;
      // Skips the line after the switch, so frames without pointer events do no hover test.
      default: continue;
    }
    pointerSeen = true;
  }
  // Once a frame, not per event: a hit test walks the whole UI.
  if (pointerSeen) UpdateHover(scene, point);
}

void EventSystem::PointerDown(Scene& scene, Vector2 point) {
  BoxCollider* hit = UIHitTest::Topmost(scene, point, screenWidth, screenHeight);
  // A press on empty space passes null here, which releases whatever was still pressed.
  SetPressed(hit);
  dragging = hit ? ScrollView::Find(hit->node()) : nullptr;
  if (dragging) dragging->Press(true);
  lastPoint = point;
  dragDistance = 0;
}

void EventSystem::PointerMove(Vector2 point) {
  if (dragging) {
    const Vector2 delta = ToReference(point) - ToReference(lastPoint);
    dragging->Drag(delta);
    // Adds up the path, not the distance from the start: 8 units out and 8 back make 16, past the
    // threshold of 12. Without a scroll view nothing is added, so movement alone does not cancel
    // the press.
    dragDistance += delta.Length();
    if (dragDistance > dragThreshold) SetPressed(nullptr);
  }
  lastPoint = point;
}

void EventSystem::PointerUp(Scene& scene, Vector2 point) {
  // Applies the last stretch of movement first, as it may pass the threshold and clear `pressed`
  // before it is read below.
  PointerMove(point);
  // Kept aside because SetPressed(nullptr) clears `pressed`. The click itself comes last, so its
  // bindings run with the press and the drag already released.
  Ref<BoxCollider> tapped = pressed;
  SetPressed(nullptr);
  if (dragging) dragging->Press(false);
  dragging = nullptr;
  if (tapped && tapped->isActiveAndEnabled() &&
      UIHitTest::Topmost(scene, point, screenWidth, screenHeight) == tapped.Get())
    tapped->Click();
}

void EventSystem::SetPressed(BoxCollider* collider) {
  if (pressed.Get() == collider) return;
  ForEachButton(pressed.Get(), [](ButtonWidget& button) { button.OnPress(false); });
  pressed = collider;
  ForEachButton(collider, [](ButtonWidget& button) { button.OnPress(true); });
}

void EventSystem::UpdateHover(Scene& scene, Vector2 point) {
  BoxCollider* over = UIHitTest::Topmost(scene, point, screenWidth, screenHeight);
  if (hovered.Get() == over) return;
  ForEachButton(hovered.Get(), [](ButtonWidget& button) { button.OnHover(false); });
  hovered = over;
  ForEachButton(over, [](ButtonWidget& button) { button.OnHover(true); });
}

Vector2 EventSystem::ToReference(Vector2 point) const { return screen.ToReference(point); }
