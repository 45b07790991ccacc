// The studio's promotions on the shipped scenes never lie over what a round is played with:
// every cross-promotion placement (the nine banners, BannerBottom the fallback among them, and
// the video), and the house banner strip where the scene puts it, against every item button,
// every other button, the order card and the tray of the Timer round, the career day and the
// Maker, each in play.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "adlib/ZDMediationImplementation.h"
#include "game/play/PlayFixture.h"
#include "platform/backend/housead/HouseAdView.h"
#include "platform/render/Image.h"
#include "platform/resources/Texture2D.h"
#include "platform/ui/Widget.h"

namespace {

struct Area {
  std::string name;
  UIRect rect;
};

bool Overlap(const UIRect& a, const UIRect& b) {
  return a.xMin < b.xMax && b.xMin < a.xMax && a.yMin < b.yMax && b.yMin < a.yMax;
}

std::string Text(const UIRect& r) {
  return "(" + std::to_string(static_cast<int>(std::lround(r.xMin))) + ", " +
         std::to_string(static_cast<int>(std::lround(r.yMin))) + ")-(" +
         std::to_string(static_cast<int>(std::lround(r.xMax))) + ", " +
         std::to_string(static_cast<int>(std::lround(r.yMax))) + ")";
}

// Where a collider takes taps, in the 720 x 1280 reference units.
UIRect ColliderArea(const BoxCollider& collider) {
  const UIRect local = collider.LocalRect();
  const Affine2D toWorld = collider.node().WorldMatrix();
  const Vector2 a = toWorld.Apply({local.xMin, local.yMin}), b = toWorld.Apply({local.xMax, local.yMax});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

void AddColliders(Node& node, std::vector<Area>& areas) {
  if (BoxCollider* collider = node.GetComponent<BoxCollider>()) areas.push_back({node.Path(), ColliderArea(*collider)});
  for (int i = 0; i < node.childCount(); ++i) AddColliders(*node.GetChild(i), areas);
}

class PromotionLayoutTest : public PlayFixture {
 protected:
  Area WidgetArea(const std::string& path) {
    Node* node = scene->FindPath(path);
    EXPECT_NE(node, nullptr) << path;
    Widget* widget = node ? node->GetComponent<Widget>() : nullptr;
    EXPECT_NE(widget, nullptr) << path;
    return {path, widget ? widget->WorldRect() : UIRect{}};
  }

  // The nine banner placements, the video and the house banner strip at the scene's place.
  std::vector<Area> Promotions() {
    std::vector<Area> areas;
    Node& canvas = *scene->FindPath("ZDUtilities/ZDCrossPromoBannerCanvas");
    EXPECT_EQ(canvas.childCount(), 9);
    for (int i = 0; i < canvas.childCount(); ++i) areas.push_back(WidgetArea(canvas.GetChild(i)->Path()));
    areas.push_back(WidgetArea("ZDUtilities/ZDCrossPromoVideoCanvas/CrossPromoVideoHolder"));
    const BannerPosition position = scene->FindObjectOfType<ZDMediationImplementation>()->bannerPosition;
    Ref<Node> strip =
        HouseAdView::OpenBanner({std::make_shared<Texture2D>(Image(4, 1, {1, 2, 3, 255}), "b"), true}, position);
    areas.push_back(WidgetArea("HouseAdBanner/Strip"));
    HouseAdView::Remove(strip);
    return areas;
  }
};

TEST_F(PromotionLayoutTest, NoPromotionCoversAButtonTheCardOrTheTrayInAnyPlayMode) {
  // Every mode open and every item unlocked, so that each button is on show.
  std::vector<std::pair<std::string, int>> prefs = {{"TotalDaysCount", 40}, {"UnlockItemIndex", 13}};
  LoadGame(prefs);
  for (int id = 1; id <= 10; ++id) PlayerPrefs::SetString(std::to_string(id) + "_grillory_item", "False");
  for (int id = 1; id <= 6; ++id) PlayerPrefs::SetString(std::to_string(id) + "_grillory_adon", "False");
  const std::vector<Area> promotions = Promotions();
  const struct {
    GameState state;
    bool card;
  } modes[] = {{GameState::TimerMode, true}, {GameState::CareerMode, true}, {GameState::MakerMode, false}};
  for (const auto& mode : modes) {
    const std::string panel = std::string("UIRoot/Camera/") + GameStateName(mode.state);
    SCOPED_TRACE(panel);
    Navigation().PushPanel(mode.state);
    Run(6);  // the count-in is over and the first order is on the card
    std::vector<Area> game;
    AddColliders(*scene->FindPath(panel), game);
    int itemButtons = 0;
    for (const Area& area : game) itemButtons += area.name.find("/Buttons/") != std::string::npos;
    EXPECT_EQ(itemButtons, 18);
    game.push_back(WidgetArea(panel + "/TrayHome/Tray"));
    if (mode.card) game.push_back(WidgetArea(panel + "/Card"));
    for (const Area& promotion : promotions)
      for (const Area& area : game)
        EXPECT_FALSE(Overlap(promotion.rect, area.rect))
            << promotion.name << " " << Text(promotion.rect) << " covers " << area.name << " " << Text(area.rect);
    Navigation().PopMenuToState(GameState::ModeSelection);
    Step(1);
  }
}

}  // namespace
