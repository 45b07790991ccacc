// A clipped, draggable view: its rectangle (it is a widget that draws nothing) clips
// everything below its node, and dragging moves its panel, the node `content` (default:
// the first child), along `movement`. On release the panel springs back so that it
// covers the view (or starts at its top left when smaller), if `restrictWithinPanel`.
#pragma once

#include "platform/ui/UIRect.h"
#include "platform/ui/Widget.h"

class ScrollView : public Widget {
  GRILLORY_BEHAVIOUR(ScrollView)

 public:
  enum class Movement { Horizontal, Vertical, Unrestricted };

  Movement movement = Movement::Horizontal;
  Ref<Node> content;
  bool restrictWithinPanel = true;
  float springStrength = 8;

  // The nearest scroll view on `node` or its ancestors.
  static ScrollView* Find(Node& node);

  // The node that scrolls.
  Node* panel() const;
  // Pointer down (stops a running spring) and up (springs back within the view).
  void Press(bool down);
  // Moves the panel by a pointer movement in reference units, along the allowed axes.
  void Drag(Vector2 delta);
  // Back to the panel's position at start.
  void ResetPosition();
  // The panel's offset that brings its content back within the view.
  Vector2 ConstrainOffset() const;

  void Awake() override;

 private:
  // The content's bounding box in this node's space.
  UIRect ContentBounds() const;

  Vector3 startPosition;
};
