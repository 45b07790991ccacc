// Scroll view dragging and its spring back within bounds.
#include "platform/ui/ScrollView.h"

#include <algorithm>

#include "platform/scene/Node.h"
#include "platform/ui/SpringPanel.h"
#include "platform/ui/UIFields.h"

// Lets a pointer push a panel node about and works out how far it must move to fit the view again.
// Drag writes the panel's localPosition without any limit, so the panel may leave the bounds while
// the pointer is down. Press(false) then measures the content, turns the misfit into an offset and
// hands the way back to a SpringPanel on the panel node. Press(true) and ResetPosition disable
// that spring, which would otherwise keep writing the same localPosition. Movement names bind by
// position, so their list must follow the order of the enum.
template <>
struct FieldTraits<ScrollView::Movement> {
  static void Remap(ScrollView::Movement&, const ObjectRemap&) {}
  static std::string Bind(ScrollView::Movement& field, const nlohmann::json& value, SceneBindContext&) {
    return BindNamedEnum(field, value, {"horizontal", "vertical", "unrestricted"});
  }
};

GRILLORY_REGISTER(ScrollView, Widget) {
  type.Field("movement", &ScrollView::movement);
  type.Field("content", &ScrollView::content);
  type.Field("restrictWithinPanel", &ScrollView::restrictWithinPanel);
  type.Field("springStrength", &ScrollView::springStrength);
  type.Method("ResetPosition", &ScrollView::ResetPosition);
}

ScrollView* ScrollView::Find(Node& start) {
  for (Node* at = &start; at; at = at->parent())
    if (ScrollView* view = at->GetComponent<ScrollView>()) return view;
  return nullptr;
}

// Looked up anew on each call, so without `content` a change of the first child changes what
// scrolls. Callers test the result for null.
Node* ScrollView::panel() const { return content ? content.Get() : node().GetChild(0); }

void ScrollView::Awake() {
  if (Node* moved = panel()) startPosition = moved->localPosition;
}

void ScrollView::Press(bool down) {
  Node* moved = panel();
  if (!moved) return;
  if (down) {
    if (SpringPanel* spring = moved->GetComponent<SpringPanel>()) spring->SetEnabled(false);
    return;
  }
  const Vector2 offset = ConstrainOffset();
  if (restrictWithinPanel && (offset.x != 0 || offset.y != 0))
    SpringPanel::Begin(*moved, moved->localPosition + Vector3{offset.x, offset.y, 0}, springStrength);
}

void ScrollView::Drag(Vector2 delta) {
  Node* moved = panel();
  if (!moved) return;
  if (movement == Movement::Horizontal) delta.y = 0;
  if (movement == Movement::Vertical) delta.x = 0;
  moved->localPosition = moved->localPosition + Vector3{delta.x, delta.y, 0};
}

void ScrollView::ResetPosition() {
  Node* moved = panel();
  if (!moved) return;
  if (SpringPanel* spring = moved->GetComponent<SpringPanel>()) spring->SetEnabled(false);
  moved->localPosition = startPosition;
}

// Grows `bounds` (in the space `toView` maps into) by the widgets on `at` and its active children.
static void AddWidgetBounds(const Node& at, const Affine2D& toView, UIRect& bounds) {
  for (const Widget* widget : at.GetComponents<Widget>()) {
    const UIRect rect = widget->WorldRect();
    // All four corners are mapped because `toView` may turn the rectangle, and two opposite
    // corners would then give too small a box.
    for (Vector2 corner : {Vector2{rect.xMin, rect.yMin}, Vector2{rect.xMax, rect.yMax}, Vector2{rect.xMin, rect.yMax},
                           Vector2{rect.xMax, rect.yMin}}) {
      const Vector2 p = toView.Apply(corner);
      bounds = {std::min(bounds.xMin, p.x), std::min(bounds.yMin, p.y), std::max(bounds.xMax, p.x),
                std::max(bounds.yMax, p.y)};
    }
  }
  for (int i = 0; i < at.childCount(); ++i)
    if (const Node* child = at.GetChild(i); child->IsAlive() && child->activeSelf())
      AddWidgetBounds(*child, toView, bounds);
}

UIRect ScrollView::ContentBounds() const {
  // Starts inside out so that the first corner replaces every side. With no widgets it stays that
  // way, which ConstrainOffset recognises by xMin > xMax. The panel must not be null here;
  // ConstrainOffset checks that before calling.
  UIRect bounds{1e30f, 1e30f, -1e30f, -1e30f};
  AddWidgetBounds(*panel(), node().WorldMatrix().Inverse(), bounds);
  return bounds;
}

// Along one axis: a content span [low, high] against the view [viewLow, viewHigh]. A
// smaller content aligns with the view's start (`alignHigh`: the top for y).
static float AxisOffset(float low, float high, float viewLow, float viewHigh, bool alignHigh) {
  // Against a view of [-100, 100], content [0, 50] moves by -100 to the low edge, or by 50 to the
  // high edge with `alignHigh`.
  if (high - low <= viewHigh - viewLow) return alignHigh ? viewHigh - high : viewLow - low;
  // Content longer than the view can leave a gap at one end only: in a view of [-100, 100], [-90,
  // 300] moves by -10 and [-400, 60] by 40.
  if (low > viewLow) return viewLow - low;
  if (high < viewHigh) return viewHigh - high;
  return 0;
}

Vector2 ScrollView::ConstrainOffset() const {
  if (!panel()) return {};
  const UIRect content = ContentBounds();
  if (content.xMin > content.xMax) return {};  // nothing to show
  const Vector2 size = Size();
  // The node's origin lies at the pivot, so a width of 200 with pivot.x 0.5 spans -100 to 100.
  const float left = -pivot.x * size.x, bottom = -pivot.y * size.y;
  Vector2 offset{AxisOffset(content.xMin, content.xMax, left, left + size.x, false),
                 AxisOffset(content.yMin, content.yMax, bottom, bottom + size.y, true)};
  // An axis that cannot be dragged is not corrected either, so release never shifts the panel
  // sideways to its movement.
  if (movement == Movement::Horizontal) offset.y = 0;
  if (movement == Movement::Vertical) offset.x = 0;
  return offset;
}
