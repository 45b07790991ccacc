// Scroll views: dragging along their axis, springing back within bounds, resetting; the
// spring panel's motion.
#include "platform/ui/ScrollView.h"

#include "platform/ui/SpringPanel.h"
#include "platform/ui/Widget.h"
#include "platform/ui/UITestScene.h"

namespace {

// A 200 x 200 view around the origin over a 600-wide strip spanning x -100..500.
class ScrollViewTest : public UITestScene {
 protected:
  ScrollViewTest() {
    Node* viewNode = Make("view");
    view = viewNode->AddComponent<ScrollView>();
    view->width = view->height = 200;
    content = Make("grid", viewNode);
    Node* strip = Make("strip", content);
    strip->localPosition = {-100, 0, 0};
    auto* widget = strip->AddComponent<Widget>();
    // With the pivot on the left edge, the strip starts at its node's x of -100, exactly where the
    // view starts.
    widget->pivot = {0, 0.5f};
    widget->width = 600;
    widget->height = 200;
  }
  ScrollView* view;
  Node* content;
};

TEST_F(ScrollViewTest, ReleaseSpringsTheContentBackWithinTheView) {
  struct Case {
    Vector2 drag;
    float settlesAt;
  };
  // The content may rest anywhere from 0, where the left edges meet, to -400, where the strip's
  // right edge moves from 500 to the view's 100. So 50 returns to 0, -150 stays put and -1000
  // comes back to -400.
  const Case cases[] = {{{50, 0}, 0}, {{-150, 0}, -150}, {{-1000, 0}, -400}};
  for (const Case& c : cases) {
    view->ResetPosition();
    view->Press(true);
    view->Drag(c.drag);
    view->Press(false);
    Step(0.05f, 60);
    EXPECT_NEAR(content->localPosition.x, c.settlesAt, 0.11f) << c.drag.x;
  }
}

TEST_F(ScrollViewTest, DragFollowsTheAllowedAxesAndResetRestoresTheStart) {
  view->Drag({-30, 40});
  EXPECT_EQ(content->localPosition, (Vector3{-30, 0, 0}));
  view->movement = ScrollView::Movement::Vertical;
  // x keeps the -30 of the first drag, and only the 40 upwards is added now.
  view->Drag({-30, 40});
  EXPECT_EQ(content->localPosition, (Vector3{-30, 40, 0}));
  view->ResetPosition();
  EXPECT_EQ(content->localPosition, (Vector3{0, 0, 0}));
  EXPECT_EQ(ScrollView::Find(*content->FindChild("strip")), view);
  EXPECT_EQ(view->panel(), content);
}

TEST_F(ScrollViewTest, SpringPanelArrivesOnceAndAPressStopsIt) {
  int arrived = 0;
  SpringPanel* spring = SpringPanel::Begin(*content, {-240, 0, 0}, 8);
  spring->onFinished = [&] { ++arrived; };
  Step(0.05f, 3);
  const float x = content->localPosition.x;
  EXPECT_LT(x, -100);  // fast at first
  EXPECT_GT(x, -240);
  // Pressing the view must halt a spring already moving its content, or the content would slide on
  // under the finger.
  view->Press(true);
  Step(0.05f, 5);
  EXPECT_EQ(content->localPosition.x, x);
  // The first spring was interrupted and must not report an arrival, so the count below comes from
  // this one alone.
  SpringPanel::Begin(*content, {-240, 0, 0}, 8)->onFinished = [&] { ++arrived; };
  Step(0.05f, 80);
  EXPECT_EQ(content->localPosition.x, -240);
  EXPECT_EQ(arrived, 1);
  EXPECT_FALSE(spring->enabled());
}

}  // namespace
