// Pages a scroll view's grid with arrow buttons: next and previous spring the view's panel
// by a page of cells, and after every frame each arrow shows only while cells lie beyond
// its side of the view. Sits on the grid's node inside the scroll view.
#pragma once

#include "platform/Object.h"
#include "platform/graphics/Camera.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"
#include "platform/ui/Grid.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextureWidget.h"

class MyScrollView : public Behaviour {
  GRILLORY_BEHAVIOUR(MyScrollView)
 public:
  enum class Movement { Horizontal = 0, Vertical = 1, Unrestricted = 2, Custom = 3 };

  float springStrength = 8;
  Ref<ScrollView> scrollView;
  int elementsPerPage = 0;
  int currentScrolledElements = 0;
  Vector3 startingScrollPosition;
  Ref<Grid> grid;
  Ref<TextureWidget> previousArrow;
  Ref<TextureWidget> nextArrow;
  Movement movement = Movement::Horizontal;
  Vector3 firstItemPosition;
  Vector3 lastItemPosition;
  // The arrows' reference points; nothing moves them from the origin.
  Vector3 previousArrowPosition;
  Vector3 nextArrowPosition;
  Ref<Camera> SceneCamera;

  void NextPage();
  void PreviousPage();
  void resetArrows();

  void Start() override;
  void LateUpdate() override { resetArrows(); }

 private:
  void MoveBy(Vector3 target);
  bool CanPage() const;
  // A cell's world position as seen through SceneCamera's node.
  Vector3 SeenPosition(const Node& cell) const;
  static void Show(TextureWidget* arrow, bool shown);
};
