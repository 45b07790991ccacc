/*
 * Renders small scenes into an 8 x 8 frame and compares single pixels, to pin down texture
 * orientation, draw order, layer masks, background and reading the frame back. Most tests add a
 * camera, build a quad from that camera's own screen-to-world conversion, give it a texture
 * through `Show`, render, and then look at the frame buffer. One test draws nothing and checks
 * when a renderer copies its material. Screen size and frame buffer are shared state, so a pixel
 * is only meaningful after the render that precedes it.
 */
#include "platform/graphics/MeshRenderer.h"

#include <gtest/gtest.h>

#include "CurrentScene.h"
#include "platform/graphics/ScreenQuad.h"

namespace {
constexpr Rgba Red{255, 0, 0, 255}, Green{0, 255, 0, 255}, Blue{0, 0, 255, 255}, White{255, 255, 255, 255};

// A single texel gives the same colour wherever the quad is sampled, so the tests using it depend
// only on which quad is drawn.
std::shared_ptr<Texture2D> Plain(Rgba color) {
  auto texture = std::make_shared<Texture2D>(1, 1);
  texture->SetPixels32(std::vector<Rgba>{color});
  texture->Apply();
  return texture;
}

// Bottom row red, green; top row blue, white (texture rows count from the bottom).
std::shared_ptr<Texture2D> Quadrants() {
  auto texture = std::make_shared<Texture2D>(2, 2);
  texture->SetPixels32(std::vector<Rgba>{Red, Green, Blue, White});
  // Point filtering keeps the four colours from blending at their borders, which lets the tests
  // compare exact values.
  texture->filterMode = FilterMode::Point;
  texture->Apply();
  return texture;
}

// Screen pixel (x, y), counted from the bottom-left, as last drawn.
Rgba ScreenPixel(int x, int y) { return Screen::FrameBuffer().At(x, Screen::height() - 1 - y); }

class MeshRendererTest : public ::testing::Test {
 protected:
  // With 8 x 8 pixels, each texel of the 2 x 2 texture fills a 4 x 4 block of a full-screen quad.
  void SetUp() override { Screen::SetSize(8, 8); }
  void TearDown() override { Screen::SetSize(720, 1280); }
  Scene scene;
  CurrentScene installedScene{scene};
};
}  // namespace

TEST_F(MeshRendererTest, AFullScreenQuadShowsItsTextureUprightForBothProjections) {
  for (bool orthographic : {true, false}) {
    Camera* camera = AddCamera(scene, orthographic);
    camera->SetEnabled(false);  // rendered by hand, one at a time
    Show(*AddFullScreenQuad(scene, *camera), Quadrants());
    camera->Render();
    EXPECT_EQ(ScreenPixel(0, 0), Red) << orthographic;
    EXPECT_EQ(ScreenPixel(7, 0), Green) << orthographic;
    EXPECT_EQ(ScreenPixel(0, 7), Blue) << orthographic;
    EXPECT_EQ(ScreenPixel(7, 7), White) << orthographic;
    // These two pixels touch at the centre: (3, 3) is the last red one and (4, 4) the first white
    // one.
    EXPECT_EQ(ScreenPixel(3, 3), Red) << orthographic;
    EXPECT_EQ(ScreenPixel(4, 4), White) << orthographic;
    // Both passes share one scene, so the first quad is switched off before the second camera
    // renders; otherwise it could be what the pixels show.
    scene.Find("Quad")->SetActive(false);
    scene.Find("Camera")->SetActive(false);
  }
}

TEST_F(MeshRendererTest, HigherRenderQueuesDrawOnTopWhateverTheTreeOrder) {
  Camera* camera = AddCamera(scene, true);
  Show(*AddFullScreenQuad(scene, *camera), Plain(Green), 3000);
  Show(*AddFullScreenQuad(scene, *camera), Plain(Red), 2000);
  Camera::RenderAll(scene);
  // The green quad comes first in the tree, so only its queue of 3000 against 2000 can put it on
  // top.
  EXPECT_EQ(ScreenPixel(4, 4), Green);

  // Equal queues keep the tree order: the later node is drawn over the earlier one.
  scene.Roots()[1]->GetComponent<MeshRenderer>()->material().renderQueue = 2000;
  // Root 0 is the camera and root 1 the green quad, which now ties with the red one at 2000.
  Camera::RenderAll(scene);
  EXPECT_EQ(ScreenPixel(4, 4), Red);
}

TEST_F(MeshRendererTest, ACameraDrawsOnlyTheLayersOfItsCullingMask) {
  Camera* camera = AddCamera(scene, true);
  camera->backgroundColor = Color::Black();
  Node* quad = AddFullScreenQuad(scene, *camera);
  Show(*quad, Plain(Red));
  quad->layer = 5;
  // Every layer bit but 5 is set, so the quad is skipped and the black background shows.
  camera->cullingMask = LayerMask{~(1 << 5)};
  camera->Render();
  EXPECT_EQ(ScreenPixel(4, 4), (Rgba{0, 0, 0, 255}));
  camera->cullingMask = LayerMask{1 << 5};
  camera->Render();
  EXPECT_EQ(ScreenPixel(4, 4), Red);
}

TEST_F(MeshRendererTest, AQuadOverPartOfTheScreenLeavesTheRestToTheBackground) {
  Camera* camera = AddCamera(scene, true);
  camera->backgroundColor = Color::White();
  Show(*AddScreenQuad(scene, *camera, 0, 0, 4, 8), Plain(Blue));
  camera->Render();
  // The quad spans x from 0 to 4, so column 3 is its last and column 4 already shows the
  // background.
  EXPECT_EQ(ScreenPixel(3, 5), Blue);
  EXPECT_EQ(ScreenPixel(4, 5), White);
}

TEST_F(MeshRendererTest, TheOwnMaterialIsACopyThatLeavesTheSharedOneAlone) {
  auto shared = std::make_shared<Material>();
  shared->name = "CanvasDefault";
  Node* first = scene.CreateNode("First");
  Node* second = scene.CreateNode("Second");
  MeshRenderer* a = first->AddComponent<MeshRenderer>();
  MeshRenderer* b = second->AddComponent<MeshRenderer>();
  a->sharedMaterial = b->sharedMaterial = shared;

  // Asking for the own material swaps a copy into `a`, so the change to 3100 reaches neither
  // `shared` nor `b`.
  a->material().renderQueue = 3100;
  EXPECT_EQ(a->material().name, "CanvasDefault");
  EXPECT_NE(a->sharedMaterial, shared);
  EXPECT_EQ(shared->renderQueue, 2000);
  EXPECT_EQ(b->sharedMaterial, shared);

  auto given = std::make_shared<Material>();
  b->SetMaterial(given);
  // A material handed over by SetMaterial already counts as the renderer's own: no copy is made,
  // and the edit shows in `given`.
  b->material().renderQueue = 10;
  EXPECT_EQ(b->sharedMaterial, given);
  EXPECT_EQ(given->renderQueue, 10);
}

TEST_F(MeshRendererTest, AScreenshotReadsBackWhatTheCameraDrew) {
  Camera* camera = AddCamera(scene, true);
  Show(*AddFullScreenQuad(scene, *camera), Quadrants());
  camera->Render();
  Texture2D shot(8, 8, TextureFormat::ARGB32);
  shot.ReadPixels({0, 0, 8, 8}, 0, 0);
  shot.Apply();
  const std::vector<std::uint8_t> raw = shot.GetRawTextureData();
  // A, R, G, B of the bottom-left pixel, then of the top-right one.
  EXPECT_EQ(std::vector<std::uint8_t>(raw.begin(), raw.begin() + 4), (std::vector<std::uint8_t>{255, 255, 0, 0}));
  EXPECT_EQ(std::vector<std::uint8_t>(raw.end() - 4, raw.end()), (std::vector<std::uint8_t>{255, 255, 255, 255}));
  // Pixels run row by row from the bottom, so index 7 is the right end of the bottom row.
  EXPECT_EQ(shot.GetPixels32()[7], Green);
}
