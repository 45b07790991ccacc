// A scene with a camera and an eating canvas on the canvas layer, built the way a scene file
// builds it (settings first, then the node wakes), and helpers to drive its input frame by
// frame and to read its pixels.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CurrentScene.h"
#include "TestRun.h"
#include "canvas/EatingPaint.h"
#include "game/audio/SoundManager.h"
#include "platform/Log.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/Screen.h"
#include "platform/input/Input.h"
#include "platform/scene/Scene.h"

class CanvasFixture : public ::testing::Test {
 protected:
  static constexpr int CanvasLayer = 8;
  using Settings = std::function<void(EatingPaint&)>;

  CanvasFixture() {
    Screen::SetSize(720, 1280);
    Node* cameraNode = scene.CreateNode("Camera");
    cameraNode->localPosition = {0, 0, -10};
    camera = cameraNode->AddComponent<Camera>();
  }
  ~CanvasFixture() override { Screen::SetSize(720, 1280); }

  // A canvas whose material carries `picture` (none: the size comes from the screen).
  EatingPaint* MakeCanvas(std::shared_ptr<Texture2D> picture, const Settings& settings = {},
                          const std::string& materialName = "CanvasWithAlpha") {
    Node* node = scene.CreateNode("Canvas");
    node->SetActive(false);
    node->layer = CanvasLayer;
    auto material = std::make_shared<Material>("Unlit", std::vector<std::string>{"_MainTex", "_MaskTex"});
    material->name = materialName;
    material->SetTexture("_MainTex", std::move(picture));
    node->AddComponent<MeshRenderer>()->sharedMaterial = material;
    EatingPaint* paint = node->AddComponent<EatingPaint>();
    paint->paintLayerMask = {1 << CanvasLayer};
    if (settings) settings(*paint);
    node->SetActive(true);
    return paint;
  }

  // A w x h canvas of one colour, on a quad over the whole screen.
  EatingPaint* MakeSmallCanvas(int w, int h, Rgba fill = {255, 255, 255, 255}, const Settings& settings = {}) {
    return MakeCanvas(Picture(w, h, fill), [&](EatingPaint& p) {
      p.canvasSizeAdjust = {0, 0};
      if (settings) settings(p);
    });
  }

  static std::shared_ptr<Texture2D> Picture(int w, int h, Rgba fill) {
    auto texture = std::make_shared<Texture2D>(w, h);
    std::vector<Rgba> colors(static_cast<std::size_t>(w) * h, fill);
    texture->SetPixels32(colors);
    texture->Apply();
    return texture;
  }

  // One frame with these device events (framebuffer pixels, y down).
  void Frame(std::vector<InputEvent> events = {}) {
    scene.Frame(1.0f / 60, [&] { Input::BeginFrame(events, Screen::height()); });
  }
  // The framebuffer point over the middle of screen pixel (x, y) counted from the bottom.
  static InputEvent At(InputEventKind kind, float x, float y, int finger = 0) {
    return {kind, x + 0.5f, static_cast<float>(Screen::height()) - (y + 0.5f), finger, ""};
  }

  static Rgba PixelAt(const EatingPaint& paint, int x, int y) {
    return Rgba::Unpack(paint.pixels.pixels()[static_cast<std::size_t>(y) * paint.texWidth + x]);
  }
  static void SetPixel(EatingPaint& paint, int x, int y, Rgba c) {
    paint.pixels.pixels()[static_cast<std::size_t>(y) * paint.texWidth + x] = c.Pack();
  }
  static bool Marked(const EatingPaint& paint, int x, int y) {
    return paint.lockMaskPixels[(static_cast<std::size_t>(y) * paint.texWidth + x) * 4] == 1;
  }

  TestRun run;
  LogCapture log;
  Scene scene;
  CurrentScene installedScene{scene};
  Camera* camera;
};

inline std::ostream& operator<<(std::ostream& out, Rgba c) {
  return out << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}
