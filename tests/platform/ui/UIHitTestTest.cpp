// Hit testing: the topmost enabled collider in draw order, taps through disabled ones,
// scroll-view clipping and the letterbox.
#include "platform/ui/UIHitTest.h"

#include "platform/ui/BoxCollider.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SpriteWidget.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UITestScene.h"

namespace {

class UIHitTestTest : public UITestScene {
 protected:
  UIHitTestTest() {
    root = Make("Ui");
    root->AddComponent<UIRoot>();
  }
  // A 200 x 200 widget with a collider at (x, y) in reference units.
  BoxCollider* Tile(const std::string& name, float x, float y, int depth, Node* parent = nullptr) {
    Node* node = Make(name, parent ? parent : root);
    node->localPosition = {x, y, 0};
    node->AddComponent<Widget>()->depth = depth;
    node->GetComponent<Widget>()->width = node->GetComponent<Widget>()->height = 200;
    return node->AddComponent<BoxCollider>();
  }
  // On a 360 x 640 framebuffer: half a pixel per reference unit.
  BoxCollider* HitAt(float referenceX, float referenceY) {
    return UIHitTest::Topmost(scene, {180 + referenceX / 2, 320 - referenceY / 2}, 360, 640);
  }

  Node* root;
};

TEST_F(UIHitTestTest, TopmostByDepthThenTreeOrderAndDisabledLetTapsThrough) {
  BoxCollider* back = Tile("back", 0, 0, 0);
  BoxCollider* front = Tile("front", 50, 0, 5);
  BoxCollider* later = Tile("later", 0, 50, 0);  // same depth as back, later in the tree
  EXPECT_EQ(HitAt(40, 0), front);
  EXPECT_EQ(HitAt(-70, 50), later);
  EXPECT_EQ(HitAt(-70, -70), back);
  front->SetEnabled(false);
  EXPECT_EQ(HitAt(40, 0), later);
  later->SetEnabled(false);
  EXPECT_EQ(HitAt(40, 0), back);
  back->node().SetActive(false);
  EXPECT_EQ(HitAt(40, 0), nullptr);
}

TEST_F(UIHitTestTest, ColliderWithoutWidgetTakesTheDepthAboveIt) {
  BoxCollider* card = Tile("card", 0, 0, 3);
  Node* badge = Make("badge", &card->node());
  auto* badgeCollider = badge->AddComponent<BoxCollider>();
  badgeCollider->size = {50, 50, 0};
  Tile("floor", 0, 0, 2);  // later in the tree, but drawn under the card
  EXPECT_EQ(HitAt(0, 0), badgeCollider);
  EXPECT_EQ(HitAt(80, 80), card);
}

TEST_F(UIHitTestTest, FollowsScaleAndRotationOfTheNode) {
  BoxCollider* bar = Tile("bar", 0, 0, 0);
  bar->node().localScale = {2, 0.25f, 1};  // 400 wide, 50 tall
  EXPECT_EQ(HitAt(190, 0), bar);
  EXPECT_EQ(HitAt(0, 40), nullptr);
  bar->node().localEulerAngles = {0, 0, 90};  // now 50 wide, 400 tall
  EXPECT_EQ(HitAt(0, 190), bar);
  EXPECT_EQ(HitAt(190, 0), nullptr);
  bar->node().localScale = {0, 0, 1};  // popped away: covers nothing, not everything
  EXPECT_EQ(HitAt(0, 0), nullptr);
  EXPECT_EQ(HitAt(300, 300), nullptr);
}

TEST_F(UIHitTestTest, ScrollViewClipsTheCollidersInsideIt) {
  Node* viewNode = Make("view", root);
  auto* view = viewNode->AddComponent<ScrollView>();
  view->width = 200;
  view->height = 200;
  Node* content = Make("content", viewNode);
  BoxCollider* cell = Tile("cell", 150, 0, 1, content);  // half outside the view
  EXPECT_EQ(HitAt(60, 0), cell);
  EXPECT_EQ(HitAt(200, 0), nullptr);
}

TEST_F(UIHitTestTest, NothingIsHitInTheLetterboxOrWithoutAUiRoot) {
  Tile("wide", 0, 0, 0)->size = {2000, 200, 0};
  // 720 x 640: the reference area is 360 pixels wide, bars of 180 on each side.
  EXPECT_NE(UIHitTest::Topmost(scene, {200, 320}, 720, 640), nullptr);
  EXPECT_EQ(UIHitTest::Topmost(scene, {100, 320}, 720, 640), nullptr);
  root->GetComponent<UIRoot>()->SetEnabled(false);
  EXPECT_EQ(UIHitTest::Topmost(scene, {360, 320}, 720, 640), nullptr);
}

}  // namespace
