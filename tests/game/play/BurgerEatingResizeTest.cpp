// The eating screen in a window resized while it is up: the canvas is made again at the new
// size, what was eaten stays eaten where it was on the burger, and the bite is as wide in
// layout units as before.
#include <gtest/gtest.h>

#include "canvas/EatingPaint.h"
#include "game/play/GameplayBurgerEating.h"
#include "game/play/PlayFixture.h"
#include "platform/graphics/Screen.h"
#include "platform/ui/UIScreen.h"

namespace {

// A point of the burger's second stack piece and one of its first add-on, in layout units.
constexpr Vector2 onStack{0, -134};
constexpr Vector2 onAdon{-255, -400};

class BurgerEatingResize : public PlayFixture, public ::testing::WithParamInterface<std::pair<int, int>> {
 protected:
  ~BurgerEatingResize() override { Screen::SetSize(720, 1280); }

  // The canvas pixel under layout point `at` (canvas rows count from the bottom).
  static Rgba CanvasAt(const EatingPaint& canvas, Vector2 at) {
    const Vector2 p = UIScreen::Fit(canvas.texWidth, canvas.texHeight).ToScreen(at);
    const int x = static_cast<int>(p.x), row = canvas.texHeight - 1 - static_cast<int>(p.y);
    return Rgba::Unpack(canvas.pixels.pixels()[static_cast<std::size_t>(row) * canvas.texWidth + x]);
  }
  static void BiteAt(EatingPaint& canvas, Vector2 at) {
    const Vector2 p = UIScreen::Fit(canvas.texWidth, canvas.texHeight).ToScreen(at);
    canvas.DrawCustomBrush(static_cast<int>(p.x), canvas.texHeight - 1 - static_cast<int>(p.y));
    canvas.textureNeedsUpdate = true;
  }
};

TEST_P(BurgerEatingResize, TheCanvasFollowsTheNewSizeAndKeepsWhatWasEaten) {
  const auto [width, height] = GetParam();
  GameplayBurgerEating& eating = OpenEating();
  ASSERT_TRUE(eating.canvas && eating.canvas->tex);
  EatingPaint& canvas = *eating.canvas;
  ASSERT_EQ(CanvasAt(canvas, onStack).a, 255) << "the stack is under the bite";
  BiteAt(canvas, onStack);
  Step(1);
  const float left = eating.LeftToEat();
  ASSERT_LT(left, 0.97f);

  Screen::SetSize(width, height);
  Step(1);
  EXPECT_EQ(canvas.texWidth, width);
  EXPECT_EQ(canvas.texHeight, height);
  ASSERT_EQ(canvas.tex->width(), width);
  EXPECT_EQ(canvas.tex->height(), height);
  EXPECT_EQ(eating.canvasView->mainTexture, canvas.tex);
  const float scale = UIScreen::Fit(width, height).scale();
  EXPECT_FLOAT_EQ(eating.canvasView->width * scale, static_cast<float>(width));
  EXPECT_EQ(canvas.customBrushWidth, static_cast<int>(120 * scale)) << "the bite keeps its width in layout units";

  EXPECT_EQ(CanvasAt(canvas, onStack).a, 0) << "the bite is still there";
  EXPECT_EQ(CanvasAt(canvas, onAdon).a, 255) << "the uneaten add-on is still there";
  EXPECT_NEAR(eating.LeftToEat(), left, 0.02f);

  // The next bite lands where it is taken on the new canvas and counts as before.
  BiteAt(canvas, onAdon);
  Step(1);
  EXPECT_EQ(CanvasAt(canvas, onAdon).a, 0);
  EXPECT_LT(eating.LeftToEat(), left - 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Sizes, BurgerEatingResize,
                         ::testing::Values(std::pair{540, 960}, std::pair{1080, 1920}, std::pair{900, 1280},
                                           std::pair{720, 1000}),
                         [](const auto& info) {
                           return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

}  // namespace
