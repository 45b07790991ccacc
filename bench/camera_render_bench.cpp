// The eating canvas's per-frame cost on the rendering side: uploading the canvas pixels to
// its texture and drawing the full-screen quad, at two phone screen sizes.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/graphics/Camera.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/MeshFilter.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/Screen.h"
#include "platform/scene/Scene.h"

namespace {
// Builds a camera and a quad that fills the screen, textured at screen size, so each texel lands
// on one pixel. Both benchmarks construct it before their timed loop, which keeps the setup out of
// the figures.
struct CanvasScene {
  Scene scene;
  Camera* camera;
  std::shared_ptr<Texture2D> texture;

  CanvasScene(int width, int height) {
    Scene::Install(&scene);
    Screen::SetSize(width, height);
    Node* cameraNode = scene.CreateNode("Camera");
    cameraNode->localPosition = {0, 0, -10};
    camera = cameraNode->AddComponent<Camera>();
    Node* quad = scene.CreateNode("Canvas");
    Mesh& mesh = quad->AddComponent<MeshFilter>()->mesh();
    // Just beyond the near plane, so the quad isn't clipped away.
    const float z = camera->nearClipPlane + 0.1f, w = static_cast<float>(width), h = static_cast<float>(height);
    // The screen's pixel corners are turned into world points, so the quad fits whatever size was
    // set above. The uv list follows the same corner order, and the two triangles share the
    // diagonal from corner 0 to corner 2.
    mesh.vertices = {camera->ScreenToWorldPoint({0, 0, z}), camera->ScreenToWorldPoint({0, h, z}),
                     camera->ScreenToWorldPoint({w, h, z}), camera->ScreenToWorldPoint({w, 0, z})};
    mesh.uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    mesh.triangles = {0, 1, 2, 0, 2, 3};
    texture = std::make_shared<Texture2D>(width, height);
    texture->filterMode = FilterMode::Point;
    auto material = std::make_shared<Material>();
    material->SetTexture(Material::MainTexture, texture);
    quad->AddComponent<MeshRenderer>()->sharedMaterial = material;
  }
};

// Times drawing alone: the texture is never loaded or applied here.
void BM_RenderFullScreenQuad(benchmark::State& state) {
  CanvasScene canvas(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    canvas.camera->Render();
    benchmark::DoNotOptimize(Screen::FrameBuffer().Row(0));
  }
}
BENCHMARK(BM_RenderFullScreenQuad)->Args({720, 1280})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

// Times the load and Apply together, with no render in the loop.
void BM_UploadCanvasPixels(benchmark::State& state) {
  CanvasScene canvas(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  // Four bytes per pixel: 720 x 1280 gives 3,686,400 bytes.
  const std::vector<std::uint8_t> pixels(static_cast<std::size_t>(state.range(0) * state.range(1) * 4), 200);
  for (auto _ : state) {
    canvas.texture->LoadRawTextureData(pixels);
    canvas.texture->Apply();
  }
}
BENCHMARK(BM_UploadCanvasPixels)->Args({720, 1280})->Args({1080, 1920})->Unit(benchmark::kMillisecond);
}  // namespace
