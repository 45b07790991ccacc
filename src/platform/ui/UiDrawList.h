// One frame's view of the UI: every enabled widget and collider under the active UiRoots,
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
#include "platform/ui/UiScreen.h"

class BoxCollider;
class Node;
class Scene;
class UiRoot;
class Widget;

class UiDrawList {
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

  // The first active UiRoot, whose reference size and colours the frame uses; null if none.
  const UiRoot* root() const { return firstRoot; }
  const UiScreen& screen() const { return mapping; }
  const std::vector<Item>& items() const { return widgets; }
  const std::vector<Target>& colliders() const { return targets; }

 private:
  void Visit(Node& node, const Affine2D& parentToScreen, float alpha, PixelRect clip, int depth);

  const UiRoot* firstRoot = nullptr;
  UiScreen mapping;
  std::vector<Item> widgets;
  std::vector<Target> targets;
};
