// The widget pass on a small framebuffer: letterbox and background, depth order over tree
// order, group alpha, scroll-view clipping, rotation and text, checked at chosen pixels.
#include "platform/ui/UIRenderer.h"

#include "platform/ui/FillWidget.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextureWidget.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UITestScene.h"

namespace {

// Draws small widget trees into one image and compares chosen pixels with the colours they should
// have. The fixture makes a node with a UIRoot, Picture hangs solid-coloured textures below it,
// and Render draws the whole scene before it reads a pixel. A reference point (x, y) lands on
// pixel (50 + x/10, 64 - y/10), which is how the probe positions follow from the widget sizes. The
// image is kept between draws, so a test that cares what lay beneath fills it first.
constexpr Rgba Red{255, 0, 0, 255}, Green{0, 255, 0, 255}, White{255, 255, 255, 255};
constexpr Rgba Grey{32, 32, 32, 255}, Navy{0, 0, 128, 255};

// 100 x 128 pixels: 0.1 pixel per reference unit, the reference area at x 14..86.
class UIRendererTest : public UITestScene {
 protected:
  UIRendererTest() : frame(100, 128) {
    root = Make("Ui");
    auto* uiRoot = root->AddComponent<UIRoot>();
    // Both colours are fractions of 255, so the drawn bytes match Grey and Navy, which the probes
    // compare with.
    uiRoot->backgroundColor = {32 / 255.0f, 32 / 255.0f, 32 / 255.0f, 1};
    uiRoot->letterboxColor = {0, 0, 128 / 255.0f, 1};
  }

  TextureWidget* Picture(const std::string& name, Vector3 position, float width, float height, Rgba color,
                         int depth = 0, Node* parent = nullptr) {
    Node* node = Make(name, parent ? parent : root);
    node->localPosition = position;
    auto* widget = node->AddComponent<TextureWidget>();
    // The texture is only 4 x 4; width and height alone set the drawn size, so a solid colour must
    // fill the whole widget.
    widget->mainTexture = Solid(4, 4, color);
    widget->width = width;
    widget->height = height;
    widget->depth = depth;
    return widget;
  }

  Rgba Render(int x, int y) {
    // Each call draws the scene anew, so a change made to a node between two calls shows in the
    // second.
    renderer.Render(scene, frame);
    return frame.At(x, y);
  }

  static void ExpectNear(Rgba actual, Rgba expected, const char* where) {
    // Two steps of slack per channel absorb rounding in the blending; alpha is not compared.
    EXPECT_NEAR(actual.r, expected.r, 2) << where;
    EXPECT_NEAR(actual.g, expected.g, 2) << where;
    EXPECT_NEAR(actual.b, expected.b, 2) << where;
  }

  Node* root;
  Image frame;
  UIRenderer renderer;
};

TEST_F(UIRendererTest, SmallSceneShowsTheExpectedPixels) {
  // Green and the white one share pixels 55 to 65 across, red covers 40 to 60. Pixel 58 therefore
  // has all three stacked and 63 only green over white, so drawing in tree order would turn both
  // probes wrong.
  Picture("green", {100, 0, 0}, 100, 100, Green, 2);  // first in the tree, drawn on top by depth
  Picture("red", {0, 0, 0}, 200, 200, Red, 0);
  Picture("under", {100, 0, 0}, 100, 100, White, 1);
  Node* group = Make("group", root);
  group->localPosition = {0, 400, 0};
  // The alpha sits on the parent, not on the picture, so the probe shows that it is passed down:
  // (255 + 32) / 2 = 143.5, or 144. Height 400 puts the picture's centre at pixel row 24.
  group->AddComponent<Widget>()->alpha = 0.5f;
  Picture("faded", {}, 100, 100, White, 0, group);
  // Unturned, the bar would cover pixels 15 to 35 across and 63 to 65 down; turned, 24 to 26
  // across and 54 to 74 down. Each of its two probes lies in just one of these areas.
  Picture("bar", {-250, 0, 0}, 200, 20, White)->node().localEulerAngles = {0, 0, 90};

  struct Probe {
    int x, y;
    Rgba expected;
    const char* what;
  };
  const Probe probes[] = {
      {5, 64, Navy, "letterbox bar"},
      {16, 10, Grey, "background"},
      {45, 64, Red, "red square"},
      {58, 64, Green, "green over red and over the deeper white"},
      {63, 64, Green, "green past the red square"},
      {50, 24, {144, 144, 144, 255}, "white at half group alpha over grey"},
      {25, 56, White, "bar turned upright"},
      {20, 64, Grey, "where the unturned bar would be"},
  };
  renderer.Render(scene, frame);
  for (const Probe& p : probes) ExpectNear(frame.At(p.x, p.y), p.expected, p.what);
}

TEST_F(UIRendererTest, ScrollViewClipsItsContentAndFollowsTheDrag) {
  Node* viewNode = Make("view", root);
  viewNode->localPosition = {0, -400, 0};
  auto* view = viewNode->AddComponent<ScrollView>();
  // At 100 units square the view shows pixels 45 to 55 across, while the strip inside would reach
  // from 35 to 65. The probes at 44 and 56 are thus on the strip but outside the view.
  view->width = view->height = 100;
  Node* content = Make("content", viewNode);
  Picture("strip", {}, 300, 100, Red, 0, content);
  ExpectNear(Render(46, 104), Red, "inside the view");
  ExpectNear(Render(44, 104), Grey, "left of the view");
  ExpectNear(Render(56, 104), Grey, "right of the view");
  // The strip moves 10 pixels right, to 45 to 75, so pixel 46 is still just covered by it.
  view->Drag({100, 30});  // horizontal: only x moves
  EXPECT_EQ(content->localPosition, (Vector3{100, 0, 0}));
  ExpectNear(Render(46, 104), Red, "still clipped after the drag");
}

TEST_F(UIRendererTest, AlphaTimesColourAlphaAndHiddenNodesDrawNothing) {
  TextureWidget* square = Picture("square", {}, 200, 200, White);
  square->color = {1, 0, 0, 0.5f};
  square->alpha = 0.5f;
  // The two alphas multiply to 0.25: red is 255 * 0.25 + 32 * 0.75 = 87.75, green and blue are 32
  // * 0.75 = 24.
  ExpectNear(Render(50, 64), {88, 24, 24, 255}, "white tinted red at quarter alpha");
  square->node().SetActive(false);
  ExpectNear(Render(50, 64), Grey, "inactive node");
  // The node is made active again first, so that the last check can only pass because of the
  // disabled widget.
  square->node().SetActive(true);
  square->SetEnabled(false);
  ExpectNear(Render(50, 64), Grey, "disabled widget");
}

// The screen dimmer: a fill shows as a picture of its colour would, at every alpha it fades
// through, and covers exactly the picture's pixels.
TEST_F(UIRendererTest, AFillLooksLikeAPictureOfItsColour) {
  const Rgba brown{42, 23, 11, 255};
  TextureWidget* picture = Picture("picture", {0, 100, 0}, 300, 500, brown);
  Node* fillNode = Make("fill", root);
  fillNode->localPosition = {0, 100, 0};
  auto* fill = fillNode->AddComponent<FillWidget>();
  fill->width = 300;
  fill->height = 500;
  fill->color = {42 / 255.0f, 23 / 255.0f, 11 / 255.0f, 1};
  for (float alpha : {1.0f, 0.7f, 0.35f, 0.0f}) {
    picture->alpha = fill->alpha = alpha;
    fill->SetEnabled(false);
    renderer.Render(scene, frame);
    // A copy, because the next draw overwrites the frame.
    const Image withPicture = frame;
    picture->SetEnabled(false);
    fill->SetEnabled(true);
    renderer.Render(scene, frame);
    // Undoes the swap for the next alpha; the fill is switched off at the top of the loop.
    picture->SetEnabled(true);
    for (int y = 0; y < frame.Height(); ++y)
      for (int x = 0; x < frame.Width(); ++x) {
        const Rgba a = withPicture.At(x, y), b = frame.At(x, y);
        // The limit is on the sum over the three channels, so it is tighter than ExpectNear.
        ASSERT_LE(std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b), 3)
            << "alpha " << alpha << " at " << x << "," << y;
      }
  }
}

TEST_F(UIRendererTest, LabelInkStaysInsideItsBox) {
  Node* node = Make("scoreLb", root);
  auto* label = node->AddComponent<Label>();
  label->text = "88";
  label->fontSize = 200;
  label->color = Color::White();
  const UIRect box = label->WorldRect();
  // Guards the counts below against an empty box.
  ASSERT_GT(box.width(), 100);
  renderer.Render(scene, frame);
  int ink = 0, stray = 0;
  for (int y = 0; y < frame.Height(); ++y)
    for (int x = 0; x < frame.Width(); ++x) {
      // Background and letterbox have red values of 32 and 0, so only the white text can pass 100.
      if (frame.At(x, y).r <= 100) continue;
      // The box has y up and the image y down, so yMax gives the upper pixel row. One pixel of
      // slack on each side allows for soft glyph edges.
      const bool inside = x >= 50 + box.xMin * 0.1f - 1 && x <= 50 + box.xMax * 0.1f + 1 &&
                          y >= 64 - box.yMax * 0.1f - 1 && y <= 64 - box.yMin * 0.1f + 1;
      (inside ? ink : stray)++;
    }
  EXPECT_GT(ink, 40);
  EXPECT_EQ(stray, 0);
}

TEST_F(UIRendererTest, NoUiRootPaintsTheFrameBlack) {
  root->SetActive(false);
  // Starting from white proves that the black is painted and not just left over.
  frame.Fill(White);
  ExpectNear(Render(50, 64), {0, 0, 0, 255}, "empty frame");
}

}  // namespace

namespace {

TEST_F(UIRendererTest, ASeeThroughBackgroundKeepsWhatTheCamerasDrew) {
  // Only the background is made clear; the letterbox keeps its opaque colour and must still cover
  // the red at the sides.
  root->GetComponent<UIRoot>()->backgroundColor = Color::Clear();
  frame.Fill(Red);  // what a camera pass left in the framebuffer
  Picture("green", {0, 0, 0}, 100, 100, Green);
  ExpectNear(Render(50, 64), Green, "widget");
  ExpectNear(Render(20, 10), Red, "camera picture around the widget");
  ExpectNear(Render(5, 64), Navy, "letterbox");
}

}  // namespace
