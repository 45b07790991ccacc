// The paged scroll view's set-up, paging with its clamps, and the arrows.
#include "game/screens/MyScrollView.h"

#include <algorithm>

#include "game/audio/SoundManager.h"
#include "platform/Log.h"
#include "platform/scene/Scene.h"
#include "platform/ui/SpringPanel.h"
#include "platform/ui/UIFields.h"

// Scrolls a grid page by page and keeps its two arrows up to date. Start finds the scroll view and
// notes the panel's rest position; NextPage and PreviousPage then change currentScrolledElements,
// a count of cells, and MoveBy springs the panel to the matching offset. The arrows don't use this
// count: resetArrows compares where the first and last cells are seen, so they also follow a panel
// moved by other means.
template <>
struct FieldTraits<MyScrollView::Movement> {
  static void Remap(MyScrollView::Movement&, const ObjectRemap&) {}
  static std::string Bind(MyScrollView::Movement& field, const nlohmann::json& value, SceneBindContext&) {
    return BindNamedEnum(field, value, {"Horizontal", "Vertical", "Unrestricted", "Custom"});
  }
};

GRILLORY_REGISTER(MyScrollView, Behaviour) {
  type.Field("springStrength", &MyScrollView::springStrength);
  type.Field("scrollView", &MyScrollView::scrollView);
  type.Field("elementsPerPage", &MyScrollView::elementsPerPage);
  type.Field("previousArrow", &MyScrollView::previousArrow);
  type.Field("nextArrow", &MyScrollView::nextArrow);
  type.Field("movement", &MyScrollView::movement);
  type.Method("NextPage", &MyScrollView::NextPage);
  type.Method("PreviousPage", &MyScrollView::PreviousPage);
}

// A scroll view set by the scene is kept; the grid and the start position are found either way.
void MyScrollView::Start() {
  SceneCamera = scene().FindObjectOfType<Camera>();
  if (!scrollView) scrollView = ScrollView::Find(node());
  if (!scrollView) {
    Log::Warning(Type().name + " requires " + ScrollView::StaticType().name + " object in order to work");
    // CanPage is false from here on, so clicks on the arrows still sound but move nothing.
    SetEnabled(false);
    return;
  }
  grid = node().GetComponent<Grid>();
  currentScrolledElements = 0;
  if (Node* panel = scrollView->panel()) startingScrollPosition = panel->localPosition;
}

bool MyScrollView::CanPage() const { return enabled() && scrollView && scrollView->panel(); }

void MyScrollView::NextPage() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClickSound();
  if (!CanPage()) return;
  // The last page is always full; with fewer cells than a page there is nothing to scroll.
  const int lastPageStart = std::max(0, node().childCount() - elementsPerPage);
  // With 10 cells and 4 per page the start goes 0, 4, 6: the last step is cut short so that cells
  // 6 to 9 fill the page.
  currentScrolledElements = std::min(currentScrolledElements + elementsPerPage, lastPageStart);
  MoveBy({grid ? grid->cellWidth * currentScrolledElements : 0, 0, 0});
}

void MyScrollView::PreviousPage() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClickSound();
  if (!CanPage()) return;
  currentScrolledElements -= elementsPerPage;
  // From 6 with 4 per page the steps back give 2 and then -2, which becomes 0.
  if (currentScrolledElements < 1) currentScrolledElements = 0;
  MoveBy({grid ? grid->cellWidth * currentScrolledElements : 0, 0, 0});
}

void MyScrollView::MoveBy(Vector3 target) {
  if (!CanPage()) return;
  // The goal is measured from the rest position and not from where the panel is now, so a click
  // during a spring adds no drift. With a cellWidth of 200 and 4 cells scrolled, the goal's x is
  // 800 less than at rest.
  SpringPanel::Begin(*scrollView->panel(), startingScrollPosition - target, springStrength);
}

Vector3 MyScrollView::SeenPosition(const Node& cell) const {
  const Vector3 world = cell.position();
  if (!SceneCamera) return world;
  const Vector2 seen = SceneCamera->node().WorldMatrix().Apply({world.x, world.y});
  return {seen.x, seen.y, world.z};
}

void MyScrollView::Show(TextureWidget* arrow, bool shown) {
  if (arrow) arrow->node().SetActive(shown);
}

void MyScrollView::resetArrows() {
  // An empty grid has no first or last cell to ask for, so the arrows stay as they were.
  if (node().childCount() == 0) return;
  firstItemPosition = SeenPosition(*node().GetChild(0));
  lastItemPosition = SeenPosition(*node().GetChild(node().childCount() - 1));
  if (movement == Movement::Horizontal) {
    Show(previousArrow, firstItemPosition.x < previousArrowPosition.x);
    Show(nextArrow, lastItemPosition.x > nextArrowPosition.x);
  } else if (movement == Movement::Vertical) {
    Show(previousArrow, firstItemPosition.y > previousArrowPosition.y);
    Show(nextArrow, lastItemPosition.y < nextArrowPosition.y);
  }
}
