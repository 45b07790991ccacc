// Taps, presses, hovers and scroll-view drags of every pointer.
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/scene/Scene.h"
#include "platform/ui/BoxCollider.h"
#include "platform/ui/ButtonWidget.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UIHitTest.h"
#include "platform/ui/UIRoot.h"

namespace {
template <class Visit>
void ForEachButton(BoxCollider* collider, const Visit& visit) {
  if (!collider) return;
  for (ButtonWidget* button : collider->node().GetComponents<ButtonWidget>()) visit(*button);
}
}  // namespace

// Refreshes the size and the pixel mapping before any event runs, since hit tests and drag
// distances read them. Events are then handled in order, so a down and an up in the same frame
// still make a tap.
void EventSystem::Process(Scene& scene, const std::vector<InputEvent>& events, int width, int height) {
  screenWidth = width;
  screenHeight = height;
  const UIRoot* root = scene.FindObjectOfType<UIRoot>();
  screen = root ? root->Screen(width, height) : UIScreen::Fit(width, height);
  bool mouseSeen = false;
  Vector2 mouse;
  for (const InputEvent& event : events) {
    const Vector2 point{event.x, event.y};
    switch (event.kind) {
      case InputEventKind::PointerDown: Down(scene, mousePointer, point); break;
      case InputEventKind::PointerMove: Move(mousePointer, point); break;
      case InputEventKind::PointerUp: Up(scene, mousePointer, point, false); break;
      // Touch cases continue past the mouse bookkeeping below, so fingers never cause a hover.
      case InputEventKind::TouchBegan: Down(scene, event.fingerId, point); continue;
      case InputEventKind::TouchMoved: Move(event.fingerId, point); continue;
      case InputEventKind::TouchEnded: Up(scene, event.fingerId, point, false); continue;
      case InputEventKind::TouchCanceled: Up(scene, event.fingerId, point, true); continue;
      default: continue;
    }
    mouseSeen = true;
    mouse = point;
  }
  // Once a frame, not per event: a hit test walks the whole UI.
  ReleaseSlidOff(scene);
  if (mouseSeen) UpdateHover(scene, mouse);
}

BoxCollider* EventSystem::pressedCollider(int pointer) const {
  for (const Press& press : presses)
    if (press.pointer == pointer) return press.collider.Get();
  return nullptr;
}

void EventSystem::Down(Scene& scene, int pointer, Vector2 point) {
  // A down without its up (a lost event) ends the old press first.
  if (Find(pointer)) Up(scene, pointer, point, true);
  BoxCollider* hit = UIHitTest::Topmost(scene, point, screenWidth, screenHeight);
  // A press that hits nothing is recorded too, with null references, so its later move and up find
  // an entry and do nothing.
  Press& press = presses.emplace_back();
  press.pointer = pointer;
  press.lastPoint = point;
  Hold(press, hit);
  ScrollView* view = hit ? ScrollView::Find(hit->node()) : nullptr;
  if (view && !Dragged(view)) {
    press.dragging = view;
    view->Press(true);
  }
}

void EventSystem::Move(int pointer, Vector2 point) {
  Press* press = Find(pointer);
  if (!press) return;
  if (ScrollView* view = press->dragging.Get()) {
    // Both points are converted before subtracting, which gives the delta in reference units, the
    // unit of dragThreshold.
    const Vector2 delta = ToReference(point) - ToReference(press->lastPoint);
    view->Drag(delta);
    // Sums the path length, not the distance from the start: 7 units right and 7 back make 14,
    // which exceeds 12 and ends the tap. Release clears only the collider, so the view keeps
    // following the pointer.
    press->dragDistance += delta.Length();
    if (press->dragDistance > dragThreshold) Release(*press);
  }
  press->lastPoint = point;
  press->movedThisFrame = true;
}

void EventSystem::Up(Scene& scene, int pointer, Vector2 point, bool canceled) {
  Press* press = Find(pointer);
  if (!press) return;
  // The last stretch up to the release point counts as drag, so it can still turn the tap into a
  // scroll.
  if (!canceled) Move(pointer, point);
  // Copied after Move, which may have let the collider go, and before Release, which clears it.
  Ref<BoxCollider> tapped = press->collider;
  Release(*press);
  if (ScrollView* view = press->dragging.Get()) view->Press(false);
  std::erase_if(presses, [pointer](const Press& p) { return p.pointer == pointer; });
  // Hit tested again because a press inside a scroll view, or one that moved earlier in this
  // frame, has not been through ReleaseSlidOff.
  if (canceled || !tapped || !tapped->isActiveAndEnabled() ||
      UIHitTest::Topmost(scene, point, screenWidth, screenHeight) != tapped.Get())
    return;
  for (Press& other : presses)
    if (other.collider.Get() == tapped.Get()) Release(other);
  tapped->Click();
}

void EventSystem::ReleaseSlidOff(Scene& scene) {
  for (Press& press : presses) {
    if (!press.movedThisFrame) continue;
    press.movedThisFrame = false;
    // A dragging press is left to the distance threshold instead.
    if (press.dragging || !press.collider) continue;
    if (UIHitTest::Topmost(scene, press.lastPoint, screenWidth, screenHeight) != press.collider.Get()) Release(press);
  }
}

// Down keeps at most one press per pointer. The result is valid only until presses grows or
// shrinks.
EventSystem::Press* EventSystem::Find(int pointer) {
  for (Press& press : presses)
    if (press.pointer == pointer) return &press;
  return nullptr;
}

bool EventSystem::Dragged(const ScrollView* view) const {
  return std::any_of(presses.begin(), presses.end(), [view](const Press& p) { return p.dragging.Get() == view; });
}

void EventSystem::Hold(Press& press, BoxCollider* collider) {
  // Counted before this press takes the collider, so 0 means it is the first holder.
  if (collider && HeldBy(collider) == 0) ForEachButton(collider, [](ButtonWidget& button) { button.OnPress(true); });
  press.collider = collider;
}

void EventSystem::Release(Press& press) {
  BoxCollider* collider = press.collider.Get();
  // Cleared before counting, so this press does not count itself. With two fingers on a button,
  // the first release counts 1 and leaves it pressed; the second counts 0 and releases it.
  press.collider = nullptr;
  if (collider && HeldBy(collider) == 0) ForEachButton(collider, [](ButtonWidget& button) { button.OnPress(false); });
}

int EventSystem::HeldBy(const BoxCollider* collider) const {
  return static_cast<int>(std::count_if(presses.begin(), presses.end(),
                                        [collider](const Press& p) { return p.collider.Get() == collider; }));
}

void EventSystem::UpdateHover(Scene& scene, Vector2 point) {
  BoxCollider* over = UIHitTest::Topmost(scene, point, screenWidth, screenHeight);
  // Buttons hear only of changes; moving within one collider, or over empty space, repeats
  // nothing.
  if (hovered.Get() == over) return;
  ForEachButton(hovered.Get(), [](ButtonWidget& button) { button.OnHover(false); });
  hovered = over;
  ForEachButton(over, [](ButtonWidget& button) { button.OnHover(true); });
}

Vector2 EventSystem::ToReference(Vector2 point) const { return screen.ToReference(point); }
