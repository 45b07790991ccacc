// One frame of a busy play screen: 150 widgets (a full-screen background, panels, item
// buttons, order-card pictures, labels), a quarter of them under running tweens, updated
// and drawn by the widget renderer. Goal: under 4 ms median at 720 x 1280 on one core.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/ui/Label.h"
#include "platform/ui/SpriteWidget.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/TweenScale.h"
#include "platform/ui/UIRenderer.h"
#include "platform/ui/UIRoot.h"

namespace {

// The sprite loop picks names with i % 10, so the array must keep ten entries unless that modulus
// changes with it.
const char* const sprites[] = {"button_play", "button_sound", "item_frame", "order_card", "icon_coins",
                               "button_home", "tray",         "hand",       "tick",       "panel"};

// Places widget `index` of a column layout: 10 columns of 72 units, rows of 90 units.
Vector3 Cell(int index) { return {-324.0f + (index % 10) * 72.0f, 560.0f - (index / 10) * 90.0f, 0}; }

// The index is the widget's running number over the whole screen, not its number within one kind.
// Multiples of 4 pulse and multiples of 8 also fade: over indices 0 to 148 that gives 38 scale
// tweens, 19 of them with an alpha tween on the same node.
void AddTweens(Node& node, int index) {
  if (index % 4 != 0) return;
  auto* pulse = node.AddComponent<TweenScale>();
  pulse->from = {0.9f, 0.9f, 1};
  pulse->to = {1.1f, 1.1f, 1};
  pulse->duration = 0.6f;
  pulse->style = TweenStyle::PingPong;
  if (index % 8 != 0) return;
  auto* fade = node.AddComponent<TweenAlpha>();
  fade->from = 0.4f;
  fade->to = 1;
  fade->style = TweenStyle::PingPong;
}

// 1 background + 59 sprites + 50 item pictures + 40 labels = 150 widgets.
void BuildScreen(Scene& scene) {
  // Must come before the LoadTexture calls below, which read from the installed asset directory.
  Resources::Install(GRILLORY_ASSET_DIR);
  Node* root = scene.CreateNode("Ui");
  root->AddComponent<UIRoot>();
  auto* background = scene.CreateNode("background", root)->AddComponent<TextureWidget>();
  background->mainTexture = Resources::LoadTexture("bg/kitchen");
  background->MakePixelPerfect();
  // Runs on through the three loops so that each widget gets its own cell: sprites take 0 to 58,
  // pictures 59 to 108, labels 109 to 148. Index 59, for example, is column 9 of row 5, at (324,
  // 110).
  int index = 0;
  for (int i = 0; i < 59; ++i, ++index) {
    Node* node = scene.CreateNode("sprite" + std::to_string(i), root);
    node->localPosition = Cell(index);
    auto* sprite = node->AddComponent<SpriteWidget>();
    sprite->spriteName = sprites[i % 10];
    // Larger than the 72 by 90 cell, so neighbouring sprites overlap by 24 units across and 6
    // down.
    sprite->width = sprite->height = 96;
    sprite->depth = 1;
    AddTweens(*node, index);
  }
  for (int i = 0; i < 50; ++i, ++index) {
    Node* node = scene.CreateNode(std::to_string(i % 18 + 1), root);
    node->localPosition = Cell(index);
    auto* picture = node->AddComponent<TextureWidget>();
    // Fifty pictures share 18 textures: items 1 to 14 appear three times, 15 to 18 twice.
    picture->mainTexture = Resources::LoadTexture("items/" + std::to_string(i % 18 + 1));
    picture->width = picture->height = 80;
    picture->depth = 2;
    AddTweens(*node, index);
  }
  for (int i = 0; i < 40; ++i, ++index) {
    Node* node = scene.CreateNode("label" + std::to_string(i), root);
    node->localPosition = Cell(index);
    auto* label = node->AddComponent<Label>();
    // Odd labels read like "x 21" (i = 3), even ones like "01:14" (i = 4).
    label->text = i % 2 ? "x " + std::to_string(i * 7) : "01:" + std::to_string(10 + i);
    label->fontSize = 28;
    label->effect = i % 3 ? TextEffect::None : TextEffect::Outline;
    label->depth = 3;
    AddTweens(*node, index);
  }
}

// The two range arguments are the frame's width and height. Building the screen stays outside the
// timed loop.
void BM_UiFrame(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  Time::Reset();
  Scene scene;
  Scene::Install(&scene);
  BuildScreen(scene);
  UIRenderer renderer;
  Image frame(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  scene.Frame(1 / 60.0f);
  renderer.Render(scene, frame);  // glyph and texture caches warm
  for (auto _ : state) {
    // A fixed step, so the animation does not depend on how fast the machine runs.
    scene.Frame(1 / 60.0f);
    renderer.Render(scene, frame);
    // Keeps the compiler from discarding drawing whose result nothing reads.
    benchmark::DoNotOptimize(frame.Pixels().data());
  }
}

}  // namespace

// The second size has 2.25 times the pixels of the first, which shows how the cost grows with
// area.
BENCHMARK(BM_UiFrame)->Args({720, 1280})->Args({1080, 1920})->Unit(benchmark::kMillisecond);
