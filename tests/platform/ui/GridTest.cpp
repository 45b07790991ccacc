// Grid layout of a node's children.
#include "platform/ui/Grid.h"

#include "platform/ui/UITestScene.h"

namespace {

class GridTest : public UITestScene {};

TEST_F(GridTest, RepositionPlacesActiveChildrenInRowsAndColumns) {
  struct Case {
    int columns;
    bool hideInactive;
    Vector3 fourth;  // where child 3 lands; child 1 is inactive
  };
  const Case cases[] = {
      {0, true, {200, 0, 0}},   // one row, the inactive child takes no cell
      {0, false, {300, 0, 0}},  // one row, every child takes a cell
      {2, true, {0, -50, 0}},   // two columns: third cell starts row 1
      {3, false, {0, -50, 0}},
  };
  for (const Case& c : cases) {
    Node* list = Make("list");
    auto* grid = list->AddComponent<Grid>();
    grid->cellWidth = 100;
    grid->cellHeight = 50;
    grid->columns = c.columns;
    grid->hideInactive = c.hideInactive;
    for (int i = 0; i < 4; ++i) Make(std::to_string(i), list)->localPosition = {-1, -1, 7};
    list->GetChild(1)->SetActive(false);
    grid->Reposition();
    EXPECT_EQ(list->GetChild(0)->localPosition, (Vector3{0, 0, 7})) << c.columns;
    const Vector3 expected{c.fourth.x, c.fourth.y, 7};  // depth z is kept
    EXPECT_EQ(list->GetChild(3)->localPosition, expected) << c.columns << " " << c.hideInactive;
    scene.DestroyImmediate(list);
  }
}

TEST_F(GridTest, LaysOutAtStartAndAgainAfterAChildIsAdded) {
  Node* list = Make("list");
  list->AddComponent<Grid>()->cellWidth = 120;
  Make("a", list);
  Make("b", list);
  Step(0.02f);
  EXPECT_EQ(list->GetChild(1)->localPosition.x, 120);
  Node* added = Make("c", list);
  list->GetComponent<Grid>()->Reposition();
  EXPECT_EQ(added->localPosition.x, 240);
}

}  // namespace
