// The eating screen's count of the burger left, kept up to date from the rows the canvas
// changed: after bites, two bites in one frame, sauce and crumbs over a hole, a layer fill and
// pixels changed by code that says so, it is the count made over the whole canvas.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "canvas/EatingPaint.h"
#include "game/play/GameplayBurgerEating.h"
#include "game/play/PlayFixture.h"
#include "platform/graphics/Screen.h"
#include "platform/ui/UIScreen.h"

namespace {

class BurgerEatingLeft : public PlayFixture {
 protected:
  // Canvas pixel (x, y from the bottom) of layout point `at`.
  static std::pair<int, int> CanvasPoint(const EatingPaint& canvas, Vector2 at) {
    const Vector2 p = UIScreen::Fit(canvas.texWidth, canvas.texHeight).ToScreen(at);
    return {static_cast<int>(p.x), canvas.texHeight - 1 - static_cast<int>(p.y)};
  }

  // The share left as a count over the whole canvas finds it.
  static float CountedWhole(GameplayBurgerEating& eating) {
    eating.canvas->textureNeedsUpdate = true;  // as after pixels changed from outside: every row
    const float whole = eating.LeftToEat();
    eating.canvas->textureNeedsUpdate = false;
    return whole;
  }
};

}  // namespace

TEST_F(BurgerEatingLeft, TheCountFollowsEveryChangeOfTheCanvas) {
  GameplayBurgerEating& eating = OpenEating();
  ASSERT_TRUE(eating.canvas && eating.canvas->tex);
  EatingPaint& canvas = *eating.canvas;
  const auto bite = [&](Vector2 at) {
    const auto [x, y] = CanvasPoint(canvas, at);
    canvas.DrawCustomBrush(x, y);
  };
  const struct {
    std::string name;
    std::function<void()> change;
  } cases[] = {
      {"a bite of the stack",
       [&] {
         bite({0, -134});
       }},
      {"two bites in one frame",
       [&] {
         bite({-60, -170}), bite({200, -400});
       }},
      {"sauce over the holes",
       [&] {
         eating.SauceClicked();
         const auto [x, y] = CanvasPoint(canvas, {0, -134});
         canvas.DrawPatternCircle(x, y);
         eating.BiteClicked();
       }},
      {"crumbs over a hole",
       [&] {
         canvas.paintColor = {200, 120, 40, 255};
         canvas.brushSize = 6;
         const auto [x, y] = CanvasPoint(canvas, {-60, -170});
         canvas.DrawCircle(x, y);
       }},
      {"a layer fill",
       [&] {
         eating.RecolourClicked();
         const auto [x, y] = CanvasPoint(canvas, {-255, -400});
         canvas.FloodFillMaskOnly(x, y);
         eating.BiteClicked();
       }},
      {"pixels changed by code that says so",
       [&] {
         for (int x = 0; x < canvas.texWidth; ++x)
           canvas.pixels.pixels()[static_cast<std::size_t>(500) * canvas.texWidth + x] = 0;
         canvas.textureNeedsUpdate = true;
       }},
      {"nothing", [] {}},
  };
  float before = eating.LeftToEat();
  EXPECT_FLOAT_EQ(before, 1.0f);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.change();
    const float left = eating.LeftToEat();
    Step(1);
    EXPECT_EQ(left, CountedWhole(eating));
    if (c.name.starts_with("a bite") || c.name.starts_with("two")) {
      EXPECT_LT(left, before);
    }
    before = left;
  }
}
