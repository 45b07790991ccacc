// One frame of the game's kind of screen: a full-screen background, translucent panels, sprites
// with alpha (a tenth of them turning and a fifth pulsing in scale, as tweens leave a screen) and text labels, 150
// draws in all. Laid out in 720 x 1280 units and drawn at 720 x 1280 (goal: median under 4 ms on one core) and at 1080
// x 1920, where every draw is scaled by 1.5.
#include "BenchSprites.h"

#include "platform/render/Rasterizer.h"
#include "platform/render/TextRenderer.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

namespace {

struct SpriteDraw {
  int sprite;
  float x, y, degrees, scale;
  uint8_t alpha;
};

struct LabelDraw {
  std::string text;
  float x, y;
  TextStyle style;
};

struct Frame {
  Image backdrop = MakeBackdrop(720, 1280);
  std::vector<Image> sprites;
  std::vector<SpriteDraw> spriteDraws;
  std::vector<LabelDraw> labels;
  std::shared_ptr<Font> font;

  Frame() {
    for (int size : {48, 96, 128, 200}) sprites.push_back(MakeDiscSprite(size));
    std::mt19937 random(11);
    // As tweens leave a screen: one sprite in ten turning, two in ten pulsing in scale.
    for (int i = 0; i < 110; ++i)
      spriteDraws.push_back({i % 4, float(random() % 620), float(random() % 1180),
                             i % 10 == 3 ? float(random() % 360) : 0.0f,
                             i % 10 == 5 || i % 10 == 8 ? 0.8f + float(random() % 40) / 100.0f : 1.0f,
                             i % 2 == 0 ? uint8_t(255) : uint8_t(100 + random() % 155)});
    std::string error;
    font = Font::LoadFile(std::string(GRILLORY_ASSET_DIR) + "/fonts/ui-bold.ttf", error);
    for (int i = 0; i < 29; ++i) {
      TextStyle style;
      style.pixelSize = 28 + 4 * (i % 6);
      style.hAlign = i % 2 == 0 ? HAlign::Center : HAlign::Left;
      style.vAlign = VAlign::Middle;
      if (i % 3 == 0) {
        style.effect = TextEffect::Outline;
        style.effectSize = 3;
      }
      labels.push_back(
          {"Score " + std::to_string(1000 + 37 * i), float(random() % 420), float(random() % 1200), style});
    }
  }

  void Draw(Rasterizer& r, float ui) {
    Affine2D screen = Affine2D::Scale(ui, ui);
    r.DrawImage(backdrop, screen);
    for (int i = 0; i < 10; ++i)
      r.FillRect(screen * Affine2D::Translation(40, 40 + 120.0f * float(i)), 640, 90, {255, 255, 255, 90});
    for (const SpriteDraw& s : spriteDraws) {
      const Image& sprite = sprites[size_t(s.sprite)];
      float half = float(sprite.Width()) / 2;
      Affine2D m = screen * Affine2D::Translation(s.x + half, s.y + half) * Affine2D::RotationDegrees(s.degrees) *
                   Affine2D::Scale(s.scale, s.scale) * Affine2D::Translation(-half, -half);
      r.DrawImage(sprite, m, {255, 255, 255, s.alpha}, Filter::Bilinear);
    }
    TextRenderer text(r);
    for (const LabelDraw& l : labels)
      text.Draw(*font, l.text, l.style, 300, 60, screen * Affine2D::Translation(l.x, l.y));
  }
};

void RasterFrame(benchmark::State& state) {
  static Frame frame;
  float ui = float(state.range(0)) / 720.0f;
  Image target(int(state.range(0)), int(state.range(1)));
  Rasterizer r(target);
  frame.Draw(r, ui);  // fills the glyph cache, as earlier frames of a running game would have
  for (auto _ : state) {
    frame.Draw(r, ui);
    benchmark::DoNotOptimize(target.Pixels().data());
  }
}

}  // namespace

BENCHMARK(RasterFrame)
    ->Args({720, 1280})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
