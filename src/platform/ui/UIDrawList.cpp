// Walking the UI trees into draw order.
#include "platform/ui/UIDrawList.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Scene.h"
#include "platform/ui/BoxCollider.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/Widget.h"

namespace {
// Flattens the node trees under the UI roots into one list of widgets and one of colliders. Build
// empties both, picks the outermost active roots, lets Visit carry transform, alpha and clip down
// each tree, and sorts by depth at the end. A root below another enabled root is skipped, as the
// outer walk is meant to reach it and its widgets would be listed twice. The lists hold plain
// pointers, so they must not be used after the objects in them are gone.
bool UnderAnotherRoot(const UIRoot& root) {
  for (const Node* at = root.node().parent(); at; at = at->parent())
    if (const UIRoot* outer = at->GetComponent<UIRoot>(); outer && outer->enabled()) return true;
  return false;
}

// The pixels whose centres lie inside the view's rectangle (its bounding box when turned).
PixelRect ScreenRect(const ScrollView& view, const Affine2D& toScreen) {
  const Vector2 size = view.Size();
  const float left = -view.pivot.x * size.x, bottom = -view.pivot.y * size.y;
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (Vector2 corner : {Vector2{left, bottom}, Vector2{left + size.x, bottom}, Vector2{left, bottom + size.y},
                         Vector2{left + size.x, bottom + size.y}}) {
    const Vector2 p = toScreen.Apply(corner);
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  // Edges are rounded, not the size: 10.4 to 20.6 gives left 10 and width 21 - 10 = 11, so pixels
  // 10 to 20.
  const int left0 = static_cast<int>(std::lround(x0)), top0 = static_cast<int>(std::lround(y0));
  return {left0, top0, static_cast<int>(std::lround(x1)) - left0, static_cast<int>(std::lround(y1)) - top0};
}
}  // namespace

void UIDrawList::Build(Scene& scene, int screenWidth, int screenHeight) {
  widgets.clear();
  targets.clear();
  firstRoot = nullptr;
  std::vector<UIRoot*> roots;
  for (UIRoot* root : scene.FindObjectsOfType<UIRoot>())
    if (root->isActiveAndEnabled() && !UnderAnotherRoot(*root)) roots.push_back(root);
  if (roots.empty()) {
    mapping = UIScreen::Fit(screenWidth, screenHeight);
    return;
  }
  firstRoot = roots.front();
  // One mapping serves the whole frame, so the first root's settings also apply to the others.
  mapping = firstRoot->Screen(screenWidth, screenHeight);
  const Affine2D toScreen = mapping.ReferenceToScreen();
  for (UIRoot* root : roots) {
    Node& top = root->node();
    // The walk starts at the root, so the transform and alpha of nodes above it are brought in
    // here.
    const Affine2D parentToScreen = top.parent() ? toScreen * top.parent()->WorldMatrix() : toScreen;
    const float alpha = top.parent() ? Widget::InheritedAlpha(*top.parent()) : 1.0f;
    Visit(top, parentToScreen, alpha, mapping.ContentRect(), 0);
  }
  auto byDepth = [](const auto& a, const auto& b) { return a.depth < b.depth; };
  // Stable, so equal depths keep tree order and a child is drawn after its parent.
  std::stable_sort(widgets.begin(), widgets.end(), byDepth);
  std::stable_sort(targets.begin(), targets.end(), byDepth);
}

void UIDrawList::Visit(Node& node, const Affine2D& parentToScreen, float alpha, PixelRect clip, int depth) {
  const Affine2D toScreen = parentToScreen * node.LocalMatrix();
  float childAlpha = alpha;
  if (const Widget* first = node.GetComponent<Widget>()) {
    depth = first->depth;
    childAlpha = alpha * first->alpha;
  }
  for (const auto& behaviour : node.Behaviours()) {
    if (!behaviour->IsAlive() || !behaviour->enabled()) continue;
    const TypeInfo& type = behaviour->Type();
    // A scroll view is a widget too, so there is no `continue` here. `clip` is this call's own
    // copy, so the narrowing reaches the children but not the siblings.
    if (type.IsA(ScrollView::StaticType()))
      clip = clip.Intersect(ScreenRect(static_cast<ScrollView&>(*behaviour), toScreen));
    if (!type.IsA(Widget::StaticType())) continue;
    auto& widget = static_cast<Widget&>(*behaviour);
    // The colour's alpha fades this widget alone: with all three factors at 0.5 it draws at 0.125,
    // while children inherit 0.25 if it is the node's first widget.
    const float drawAlpha = alpha * widget.alpha * widget.color.a;
    if (drawAlpha > 0 && !clip.Empty()) widgets.push_back({&widget, toScreen, drawAlpha, clip, widget.depth});
  }
  // A second pass, so that colliders get the clip of a scroll view on the same node whatever the
  // order of the behaviours.
  for (const auto& behaviour : node.Behaviours())
    if (behaviour->IsAlive() && behaviour->enabled() && behaviour->Type().IsA(BoxCollider::StaticType()))
      targets.push_back({static_cast<BoxCollider*>(behaviour.get()), clip, depth});
  for (int i = 0; i < node.childCount(); ++i) {
    Node* child = node.GetChild(i);
    if (child->IsAlive() && child->activeSelf()) Visit(*child, toScreen, childAlpha, clip, depth);
  }
}
