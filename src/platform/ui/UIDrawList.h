// One frame's view of the UI: every enabled widget and collider under the active UIRoots,
// in draw order (depth, then tree order), with its mapping to framebuffer pixels, its
// alpha and the clip rectangle of the scroll views around it. The renderer draws the
// widgets in this order; the hit test walks the colliders backwards.
//
// A collider is ordered by the depth of the widget on its node, or else of the nearest
// widget above it, so it sits where the picture it belongs to is drawn.
#pragma once

#include <vector>

#include "platform/math/Affine2D.h"
#include "platform/render/PixelRect.h"
#include "platform/ui/UIScreen.h"

class BoxCollider;
class Node;
class Scene;
class UIRoot;
class Widget;

class UIDrawList {
 public:
  struct Item {
    Widget* widget;
    Affine2D toScreen;  // the widget's node space -> framebuffer pixels
    float alpha;
    PixelRect clip;
    int depth;
  };
  struct Target {
    BoxCollider* collider;
    PixelRect clip;
    int depth;
  };

  void Build(Scene& scene, int screenWidth, int screenHeight);

  // The first active UIRoot, whose reference size and colours the frame uses; null if none.
  const UIRoot* root() const { return firstRoot; }
  const UIScreen& screen() const { return mapping; }
  const std::vector<Item>& items() const { return widgets; }
  const std::vector<Target>& colliders() const { return targets; }

 private:
  void Visit(Node& node, const Affine2D& parentToScreen, float alpha, PixelRect clip, int depth);

  const UIRoot* firstRoot = nullptr;
  UIScreen mapping;
  std::vector<Item> widgets;
  std::vector<Target> targets;
};
