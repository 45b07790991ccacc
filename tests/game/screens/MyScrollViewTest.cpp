// The paged scroll view on a grid of its own: page clamps at both ends and for a short list,
// the spring towards the page from a scroll view found or set by the scene, the arrows at
// the ends, and the warning without a scroll view.
#include "TestRun.h"
#include "game/screens/MyScrollView.h"

#include <gtest/gtest.h>

#include "CurrentScene.h"
#include "TempDirectory.h"
#include "game/audio/SoundManager.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/backend/sqlite/SqlitePreferenceStore.h"
#include "platform/scene/Scene.h"
#include "platform/ui/SpringPanel.h"

namespace {

class Paging : public ::testing::Test {
 protected:
  ~Paging() override { scene.reset(); }

  enum class View { Found, SetByScene, None };

  // `cells` cells of 150 under a grid, `perPage` to a page, inside a scroll view (which the
  // paging finds itself or is given) or none.
  MyScrollView* Build(int cells, int perPage, View kind = View::Found) {
    Node* view = scene->CreateNode("View");
    view->SetActive(false);
    ScrollView* scroll = nullptr;
    if (kind != View::None) (scroll = view->AddComponent<ScrollView>())->width = 600;
    Node* grid = scene->CreateNode("Cells", view);
    grid->AddComponent<Grid>()->cellWidth = 150;
    for (int i = 0; i < cells; ++i) scene->CreateNode(std::to_string(i + 1), grid);
    auto* paging = grid->AddComponent<MyScrollView>();
    if (kind == View::SetByScene) paging->scrollView = scroll;
    paging->elementsPerPage = perPage;
    paging->previousArrow = scene->CreateNode("Previous")->AddComponent<TextureWidget>();
    paging->nextArrow = scene->CreateNode("Next")->AddComponent<TextureWidget>();
    view->SetActive(true);
    scene->Frame(0.02f);
    return paging;
  }

  TestRun run;
  LogCapture log;
  std::unique_ptr<Scene> scene = MakeCurrentScene();
};

TEST_F(Paging, PagesClampToAFullLastPageAndToTheStart) {
  struct Case {
    int cells, perPage;
    std::vector<char> presses;  // 'n' next, 'p' previous
    std::vector<int> scrolled;
  };
  const Case cases[] = {
      {10, 4, {'n', 'n', 'n', 'p', 'p'}, {4, 6, 6, 2, 0}},
      {10, 5, {'n', 'n', 'p', 'p'}, {5, 5, 0, 0}},
      {3, 4, {'n', 'p'}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.cells) + " cells, " + std::to_string(c.perPage) + " per page");
    scene.reset();
    scene = MakeCurrentScene();
    MyScrollView* paging = Build(c.cells, c.perPage);
    for (std::size_t i = 0; i < c.presses.size(); ++i) {
      c.presses[i] == 'n' ? paging->NextPage() : paging->PreviousPage();
      EXPECT_EQ(paging->currentScrolledElements, c.scrolled[i]) << "press " << i;
    }
  }
}

TEST_F(Paging, APageSpringsThePanelAndTheArrowsFollowTheEnds) {
  for (const View view : {View::Found, View::SetByScene}) {
    SCOPED_TRACE(view == View::Found ? "scroll view found" : "scroll view set by the scene");
    scene.reset();
    scene = MakeCurrentScene();
    MyScrollView* paging = Build(10, 4, view);
    Node* cells = scene->FindPath("View/Cells");
    EXPECT_TRUE(paging->nextArrow->node().activeSelf()) << "cells lie beyond the right";
    EXPECT_FALSE(paging->previousArrow->node().activeSelf()) << "the first cell sits at the origin";
    paging->NextPage();
    paging->NextPage();
    ASSERT_TRUE(cells->GetComponent<SpringPanel>());
    EXPECT_EQ(cells->GetComponent<SpringPanel>()->target.x, -900);
    for (int i = 0; i < 200; ++i) scene->Frame(0.02f);
    EXPECT_FLOAT_EQ(cells->localPosition.x, -900);
    EXPECT_TRUE(paging->previousArrow->node().activeSelf());
    EXPECT_TRUE(paging->nextArrow->node().activeSelf()) << "the last cell is still right of the origin";
  }
}

TEST_F(Paging, WithoutAScrollViewItWarnsOnceAndStaysOff) {
  MyScrollView* paging = Build(10, 4, View::None);
  scene->Frame(0.02f);
  paging->NextPage();
  EXPECT_EQ(paging->currentScrolledElements, 0);
  EXPECT_FALSE(paging->enabled());
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "MyScrollView requires ScrollView object in order to work"));
}

}  // namespace
