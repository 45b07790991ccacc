// The canvas's upload of what changed and its undo copy: after bites and strokes near each edge,
// off the canvas, two in one frame, a fill and code that changed the pixels itself, the texture
// draws exactly what a whole upload of the canvas draws (pixels and coverage), and the undo copy
// taken at the next press is the whole canvas of that moment.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "CanvasFixture.h"
#include "SameDrawing.h"

namespace {
using K = InputEventKind;
constexpr Rgba Bun{210, 150, 70, 255};

class EatingPaintUpload : public CanvasFixture {
 protected:
  // A 720 x 1280 canvas over the whole screen, one canvas pixel per screen pixel: a bun whose
  // lower half is see-through, so premultiplying and coverage both matter.
  EatingPaint* MakeBun(DrawMode1 mode, bool keepTexturePixels) {
    auto picture = Picture(720, 1280, Bun);
    for (int y = 0; y < 640; ++y)
      for (int x = 0; x < 720; ++x) picture->SetPixel(x, y, {0.8f, 0.6f, 0.3f, (x % 256) / 255.0f});
    picture->Apply();
    EatingPaint* paint = MakeCanvas(picture, [&](EatingPaint& p) {
      p.canvasSizeAdjust = {0, 0};
      p.undoEnabled = true;
      p.keepTexturePixels = keepTexturePixels;
      p.drawMode = mode;
      p.useAdditiveColors = mode == DrawMode1::Default;  // a blended stroke; the bite erases
      p.useCustomBrushAlpha = false;
      p.customBrushes = {BiteBrush()};
    });
    paint->ReadCurrentCustomBrush();
    Frame();
    paint->brushSize = 30;
    return paint;
  }

  // A 40 x 40 bite: a disc of radius 18 erased, the rest kept.
  static std::shared_ptr<Texture2D> BiteBrush() {
    auto brush = std::make_shared<Texture2D>(40, 40);
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x) {
        const bool inDisc = (x - 20) * (x - 20) + (y - 20) * (y - 20) < 18 * 18;
        brush->SetPixel(x, y, {1, 1, 1, inDisc ? 1.0f : 0.0f});
      }
    brush->Apply();
    return brush;
  }

  // One frame with a press and one with its release at canvas pixel (x, y).
  void Bite(int x, int y) {
    Frame({At(K::PointerDown, static_cast<float>(x), static_cast<float>(y))});
    Frame({At(K::PointerUp, static_cast<float>(x), static_cast<float>(y))});
  }

  // The texture draws what a whole upload of the canvas's pixels makes.
  static void ExpectShowsTheWholeCanvas(const EatingPaint& paint) {
    Texture2D whole(paint.texWidth, paint.texHeight);
    whole.LoadRawTextureData(paint.pixels.span());
    whole.Apply();
    ExpectSameDrawing(paint.tex->Drawable(), whole.Drawable());
  }
};

}  // namespace

TEST_F(EatingPaintUpload, TheTextureDrawsTheWholeCanvasAfterEveryKindOfChange) {
  using Play = std::function<void(EatingPaint&)>;
  const auto bites = [this](std::vector<std::pair<int, int>> at) {
    return Play([this, at](EatingPaint&) {
      for (const auto& [x, y] : at) Bite(x, y);
    });
  };
  const struct {
    std::string name;
    DrawMode1 mode;
    Play play;
  } cases[] = {
      {"bites at each edge and corner", DrawMode1::CustomBrush,
       bites({{2, 640}, {717, 700}, {360, 1}, {300, 1278}, {0, 0}, {719, 1279}})},
      {"strokes clipped at each edge and corner", DrawMode1::Default,
       bites({{2, 640}, {717, 700}, {360, 1}, {300, 1278}, {0, 0}, {719, 1279}})},
      {"a stroke off the canvas", DrawMode1::Default,
       [this](EatingPaint& p) {
         p.DrawCircle(-500, 300);
         p.DrawCircle(360, 5000);
         Frame();
       }},
      {"two bites in one frame", DrawMode1::CustomBrush,
       [this](EatingPaint& p) {
         p.enableMouse = false;
         p.enableTouch = true;
         Frame({At(K::TouchBegan, 100, 100, 0), At(K::TouchBegan, 600, 1200, 1)});
         Frame({At(K::TouchEnded, 100, 100, 0), At(K::TouchEnded, 600, 1200, 1)});
       }},
      {"two strokes in one frame and crumbs after the upload", DrawMode1::Default,
       [this](EatingPaint& p) {
         p.enableMouse = false;
         p.enableTouch = true;
         Frame({At(K::TouchBegan, 50, 600, 0), At(K::TouchBegan, 650, 680, 1)});
         p.brushSize = 4;
         for (int x = 100; x < 700; x += 100) p.DrawCircle(x, 20);
         Frame({At(K::TouchEnded, 50, 600, 0), At(K::TouchEnded, 650, 680, 1)});
       }},
      {"a fill", DrawMode1::FloodFill, bites({{400, 1000}})},
      {"pixels changed by code that says so", DrawMode1::CustomBrush,
       [this](EatingPaint& p) {
         Bite(360, 900);
         for (int x = 0; x < 720; ++x) SetPixel(p, x, 300, {1, 2, 3, 4});
         p.textureNeedsUpdate = true;
         Frame();
       }},
  };
  for (const bool keepTexturePixels : {true, false})
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name + (keepTexturePixels ? "" : ", drawing copy alone"));
      EatingPaint* paint = MakeBun(c.mode, keepTexturePixels);
      const PixelArray start = paint->pixels;
      c.play(*paint);
      if (c.name != "a stroke off the canvas") EXPECT_NE(paint->pixels, start) << "the case changes the canvas";
      else EXPECT_EQ(paint->pixels, start);
      ExpectShowsTheWholeCanvas(*paint);

      // The next press's undo copy is the whole canvas as it was then; undo brings it back.
      paint->enableMouse = true;
      paint->enableTouch = false;
      paint->drawMode = DrawMode1::CustomBrush;
      paint->useAdditiveColors = false;
      const PixelArray beforePress = paint->pixels;
      Bite(500, 400);
      EXPECT_EQ(paint->undoPixels, beforePress);
      paint->DoUndo();
      EXPECT_EQ(paint->pixels, beforePress);
      ExpectShowsTheWholeCanvas(*paint);
      Bite(200, 200);
      EXPECT_EQ(paint->undoPixels, beforePress) << "the copy after an undo";
      ExpectShowsTheWholeCanvas(*paint);
      scene.DestroyImmediate(&paint->node());
    }
}
