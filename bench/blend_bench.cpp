// Source-over compositing of 150 textured quads with alpha onto a 720 x 1280 target, drawn by our
// Rasterizer and by pixman in the same run. The Rasterizer's figure carries the counter
// "ours/pixman": its time divided by pixman's (goal: at most 1.5).
#include "BenchSprites.h"

#include "platform/render/Rasterizer.h"

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <chrono>
#include <random>
#include <vector>

namespace {

constexpr int Width = 720;
constexpr int Height = 1280;
constexpr int QuadCount = 150;

struct Quad {
  int sprite;
  int x, y;
  float scale;  // 1: unscaled; otherwise bilinear
  uint8_t alpha;
};

struct Workload {
  std::vector<Image> sprites;
  std::vector<Quad> quads;

  Workload() {
    for (int size : {48, 96, 160, 256}) sprites.push_back(MakeDiscSprite(size));
    std::mt19937 random(7);
    for (int i = 0; i < QuadCount; ++i) {
      Quad q;
      q.sprite = i % 4;
      q.scale = i % 3 == 2 ? 0.75f + float(random() % 100) / 100.0f : 1.0f;
      int extent = int(float(sprites[size_t(q.sprite)].Width()) * q.scale);
      q.x = int(random() % uint32_t(Width - extent));
      q.y = int(random() % uint32_t(Height - extent));
      q.alpha = i % 3 == 0 ? 255 : uint8_t(128 + random() % 127);
      quads.push_back(q);
    }
  }
};

const Workload& TheWorkload() {
  static const Workload workload;
  return workload;
}

double pixmanSeconds = 0;  // per frame, from the pixman run that goes first

// Pixman wants A in the top byte and R in the third: swap our R and B.
std::vector<uint32_t> ToPixman(const Image& image) {
  std::vector<uint32_t> out(image.Pixels().begin(), image.Pixels().end());
  for (uint32_t& p : out) p = (p & 0xff00ff00u) | (p & 0xffu) << 16 | (p >> 16 & 0xffu);
  return out;
}

void PixmanQuads(benchmark::State& state) {
  const Workload& w = TheWorkload();
  std::vector<std::vector<uint32_t>> bits;
  for (const Image& sprite : w.sprites) bits.push_back(ToPixman(sprite));
  std::vector<uint32_t> targetBits(size_t(Width) * Height, 0xff806040u);
  pixman_image_t* target = pixman_image_create_bits(PIXMAN_a8r8g8b8, Width, Height, targetBits.data(), Width * 4);
  struct Draw {
    pixman_image_t* source;
    pixman_image_t* mask;
    int x, y, width, height;
  };
  std::vector<Draw> draws;
  for (const Quad& q : w.quads) {
    const Image& sprite = w.sprites[size_t(q.sprite)];
    int size = sprite.Width();
    pixman_image_t* source =
        pixman_image_create_bits(PIXMAN_a8r8g8b8, size, size, bits[size_t(q.sprite)].data(), size * 4);
    int extent = size;
    if (q.scale != 1.0f) {
      pixman_transform_t t;
      pixman_transform_init_scale(&t, pixman_double_to_fixed(1.0 / q.scale), pixman_double_to_fixed(1.0 / q.scale));
      pixman_image_set_transform(source, &t);
      pixman_image_set_filter(source, PIXMAN_FILTER_BILINEAR, nullptr, 0);
      extent = int(float(size) * q.scale);
    }
    pixman_image_t* mask = nullptr;
    if (q.alpha != 255) {
      pixman_color_t color{0, 0, 0, uint16_t(q.alpha * 257)};
      mask = pixman_image_create_solid_fill(&color);
    }
    draws.push_back({source, mask, q.x, q.y, extent, extent});
  }
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    for (const Draw& d : draws)
      pixman_image_composite32(PIXMAN_OP_OVER, d.source, d.mask, target, 0, 0, 0, 0, d.x, d.y, d.width, d.height);
    benchmark::DoNotOptimize(targetBits.data());
  }
  pixmanSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / double(state.iterations());
  for (const Draw& d : draws) {
    pixman_image_unref(d.source);
    if (d.mask) pixman_image_unref(d.mask);
  }
  pixman_image_unref(target);
}

void RasterizerQuads(benchmark::State& state) {
  const Workload& w = TheWorkload();
  Image target(Width, Height, {64, 96, 128, 255});
  Rasterizer r(target);
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    for (const Quad& q : w.quads) {
      Affine2D m = Affine2D::Translation(float(q.x), float(q.y)) * Affine2D::Scale(q.scale, q.scale);
      r.DrawImage(w.sprites[size_t(q.sprite)], m, {255, 255, 255, q.alpha}, Filter::Bilinear);
    }
    benchmark::DoNotOptimize(target.Pixels().data());
  }
  double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / double(state.iterations());
  if (pixmanSeconds > 0) state.counters["ours/pixman"] = seconds / pixmanSeconds;
}

}  // namespace

BENCHMARK(PixmanQuads)->Unit(benchmark::kMicrosecond);
BENCHMARK(RasterizerQuads)->Unit(benchmark::kMicrosecond);
