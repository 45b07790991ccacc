// Our Rasterizer against pixman on the compositing work of a 720 x 1280 frame, one workload per
// benchmark. Each iteration runs our draw and then pixman's on the same pixels, timed apart, so
// both see the same machine at the same moment; every row prints
//   ours_ms, pixman_ms and ours/pixman (goal: at most 1.0), plus ours_ns_px per covered pixel,
// and max_diff, the largest difference of a channel between both sides' frames after one
// draw from the same start (a workload whose difference passes its stated bound fails).
// Workloads: opaque-edged discs (mostly copies), fully translucent sprites, one full-frame
// translucent blend, bilinear-scaled sprites (resampled every time on both sides, and resampled
// once on both sides: our resample cache, pixman's picture scaled beforehand) and outlined text
// from glyph masks. Bounds: 1 level where both sides blend the same pixels (rounding); 24 for
// bilinear scaling, whose weights pixman keeps to 7 bits and which pixman filters with the
// transparent outside at a picture's edges, where ours stays inside the picture.
#include "BenchSprites.h"

#include "platform/render/Font.h"
#include "platform/render/Rasterizer.h"
#include "platform/render/ResampleCache.h"

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int Width = 720;
constexpr int Height = 1280;

using Clock = std::chrono::steady_clock;

// pixman's a8r8g8b8 holds R in the third byte, where ours holds B.
std::vector<uint32_t> ToPixman(const Image& image) {
  std::vector<uint32_t> out(image.Pixels().begin(), image.Pixels().end());
  for (uint32_t& p : out) p = (p & 0xff00ff00u) | (p & 0xffu) << 16 | (p >> 16 & 0xffu);
  return out;
}

// A sprite whose every pixel is partly transparent: a colour ramp at alpha 40 % to 90 %.
Image MakeTranslucentSprite(int size) {
  Image image(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      image.Set(x, y,
                Rgba::FromFloat(float(x) / float(size), 0.6f, float(y) / float(size),
                                0.4f + 0.5f * float(x + y) / float(2 * size)));
  image.Premultiply();
  return image;
}

// One picture drawn at one place and scale, with pixman's image of it made beforehand.
struct Placed {
  const Image* picture;
  float x, y, scale;
  pixman_image_t* source;
  int extent;
};

constexpr Rgba Start{64, 96, 128, 255};
constexpr int SameBlendBound = 1;
constexpr int BilinearBound = 24;

// The largest difference of a channel between our frame and pixman's.
int MaxDifference(const Image& ours, const std::vector<uint32_t>& theirs) {
  const std::vector<uint32_t> converted = ToPixman(ours);
  int most = 0;
  for (size_t i = 0; i < converted.size(); ++i)
    for (int shift = 0; shift < 32; shift += 8)
      most = std::max(most, std::abs(int(converted[i] >> shift & 0xffu) - int(theirs[i] >> shift & 0xffu)));
  return most;
}

// Both sides of one workload: the target images, our draws and pixman's.
class Paired {
 public:
  Paired() : ours(Width, Height, Start), theirs(ToPixman(ours)) {
    target = pixman_image_create_bits(PIXMAN_a8r8g8b8, Width, Height, theirs.data(), Width * 4);
  }
  ~Paired() {
    for (pixman_image_t* image : owned) pixman_image_unref(image);
    pixman_image_unref(target);
  }

  pixman_image_t* Own(pixman_image_t* image) {
    owned.push_back(image);
    return image;
  }
  pixman_image_t* SourceOf(const Image& picture, float scale) {
    auto& bits = pixelStore.emplace_back(ToPixman(picture));
    pixman_image_t* source = Own(
        pixman_image_create_bits(PIXMAN_a8r8g8b8, picture.Width(), picture.Height(), bits.data(), picture.Width() * 4));
    if (scale != 1.0f) {
      pixman_transform_t t;
      pixman_transform_init_scale(&t, pixman_double_to_fixed(1.0 / scale), pixman_double_to_fixed(1.0 / scale));
      pixman_image_set_transform(source, &t);
      pixman_image_set_filter(source, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    }
    return source;
  }

  // Draws both sides once from the same start and checks their difference against `bound`,
  // then runs both sides once per iteration and reports the counters.
  void Run(benchmark::State& state, double pixels, int bound, const std::function<void(Rasterizer&)>& drawOurs,
           const std::function<void()>& drawTheirs) {
    Rasterizer raster(ours);
    drawOurs(raster);
    drawTheirs();
    const int difference = MaxDifference(ours, theirs);
    state.counters["max_diff"] = difference;
    if (difference > bound) {
      state.SkipWithError(
          ("the sides differ by " + std::to_string(difference) + " levels, beyond " + std::to_string(bound)).c_str());
      return;
    }
    double oursSeconds = 0, theirSeconds = 0;
    for (auto _ : state) {
      const auto start = Clock::now();
      drawOurs(raster);
      benchmark::DoNotOptimize(ours.Pixels().data());
      const auto middle = Clock::now();
      drawTheirs();
      benchmark::DoNotOptimize(theirs.data());
      const auto end = Clock::now();
      oursSeconds += std::chrono::duration<double>(middle - start).count();
      theirSeconds += std::chrono::duration<double>(end - middle).count();
    }
    const double n = double(state.iterations());
    state.counters["ours_ms"] = oursSeconds / n * 1e3;
    state.counters["pixman_ms"] = theirSeconds / n * 1e3;
    state.counters["ours/pixman"] = oursSeconds / theirSeconds;
    state.counters["ours_ns_px"] = oursSeconds / n / pixels * 1e9;
  }

  pixman_image_t* target;

 private:
  Image ours;
  std::vector<uint32_t> theirs;
  std::vector<pixman_image_t*> owned;
  std::vector<std::vector<uint32_t>> pixelStore;
};

// `count` copies of `picture` at random places, scaled by `scale`.
std::vector<Placed> Scatter(Paired& paired, const Image& picture, int count, float scale) {
  std::mt19937 random(7);
  std::vector<Placed> placed;
  pixman_image_t* source = paired.SourceOf(picture, scale);
  const int extent = int(float(picture.Width()) * scale);
  for (int i = 0; i < count; ++i)
    placed.push_back({&picture, float(random() % uint32_t(Width - extent)), float(random() % uint32_t(Height - extent)),
                      scale, source, extent});
  return placed;
}

void DrawOurs(Rasterizer& raster, const std::vector<Placed>& placed) {
  for (const Placed& p : placed)
    raster.DrawImage(*p.picture, Affine2D::Translation(p.x, p.y) * Affine2D::Scale(p.scale, p.scale), Rasterizer::White,
                     Filter::Bilinear);
}

void DrawTheirs(pixman_image_t* target, const std::vector<Placed>& placed) {
  for (const Placed& p : placed)
    pixman_image_composite32(PIXMAN_OP_OVER, p.source, nullptr, target, 0, 0, 0, 0, int(p.x), int(p.y), p.extent,
                             p.extent);
}

// pixman's picture of `source` scaled once, extent x extent, for unscaled composites.
pixman_image_t* PreScaled(Paired& paired, pixman_image_t* source, int extent) {
  pixman_image_t* scaled = paired.Own(pixman_image_create_bits(PIXMAN_a8r8g8b8, extent, extent, nullptr, 0));
  pixman_image_composite32(PIXMAN_OP_SRC, source, nullptr, scaled, 0, 0, 0, 0, 0, 0, extent, extent);
  return scaled;
}

void SpriteWorkload(benchmark::State& state, const Image& picture, int count, float scale, bool cached) {
  Paired paired;
  std::vector<Placed> placed = Scatter(paired, picture, count, scale);
  if (cached) {
    pixman_image_t* scaled = PreScaled(paired, placed.front().source, placed.front().extent);
    for (Placed& p : placed) p.source = scaled;
  }
  ResampleCache cache(64 << 20);
  const double extent = double(placed.front().extent);
  paired.Run(
      state, extent * extent * count, scale == 1.0f ? SameBlendBound : BilinearBound,
      [&](Rasterizer& raster) {
        if (cached) {
          cache.BeginFrame();
          raster.UseResampleCache(&cache);
        }
        DrawOurs(raster, placed);
      },
      [&] { DrawTheirs(paired.target, placed); });
}

void BM_OpaqueEdgedDiscs(benchmark::State& state) {
  static const Image disc = MakeDiscSprite(256);
  SpriteWorkload(state, disc, 100, 1.0f, false);
}

void BM_TranslucentSprites(benchmark::State& state) {
  static const Image sprite = MakeTranslucentSprite(256);
  SpriteWorkload(state, sprite, 100, 1.0f, false);
}

void BM_FullFrameTranslucentBlend(benchmark::State& state) {
  static const Image overlay = MakeTranslucentSprite(Width);
  Paired paired;
  Image frame(Width, Height);
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x) frame.Set(x, y, Rgba::Unpack(overlay.Row(y % Width)[x]));
  frame.MarkPremultiplied();
  pixman_image_t* source = paired.SourceOf(frame, 1.0f);
  paired.Run(
      state, double(Width) * Height, SameBlendBound, [&](Rasterizer& raster) { raster.DrawImage(frame, Affine2D{}); },
      [&] {
        pixman_image_composite32(PIXMAN_OP_OVER, source, nullptr, paired.target, 0, 0, 0, 0, 0, 0, Width, Height);
      });
}

void BM_ScaledSprites(benchmark::State& state) {
  static const Image disc = MakeDiscSprite(160);
  SpriteWorkload(state, disc, 100, 1.35f, false);
}

void BM_ScaledSpritesResampledOnce(benchmark::State& state) {
  static const Image disc = MakeDiscSprite(160);
  SpriteWorkload(state, disc, 100, 1.35f, true);
}

// 600 glyphs at 56 px in a dark outline of 3 px, then their white fill: 1,200 masks.
void BM_OutlinedText(benchmark::State& state) {
  std::string error;
  std::shared_ptr<Font> font = Font::LoadFile(std::string(GRILLORY_ASSET_DIR) + "/fonts/ui-bold.ttf", error);
  if (!font) {
    state.SkipWithError(error.c_str());
    return;
  }
  struct Mask {
    const Glyph* glyph;
    int x, y;
    Rgba color;
    pixman_image_t* coverage;
    pixman_image_t* fill;
  };
  Paired paired;
  const Rgba outline{40, 20, 10, 255}, face{255, 255, 255, 255};
  auto solid = [&](Rgba c) {
    pixman_color_t color{uint16_t(c.r * 257), uint16_t(c.g * 257), uint16_t(c.b * 257), uint16_t(c.a * 257)};
    return paired.Own(pixman_image_create_solid_fill(&color));
  };
  pixman_image_t* outlineFill = solid(outline);
  pixman_image_t* faceFill = solid(face);
  const std::string text = "SCORE 1234 Timer 00:42 Burgers served! ";
  std::vector<Mask> masks;
  double pixels = 0;
  for (int pass = 0; pass < 2; ++pass)
    for (int i = 0; i < 600; ++i) {
      const int glyphIndex = font->GlyphIndex(char32_t(text[size_t(i) % text.size()]));
      const Glyph& g = font->GetGlyph(glyphIndex, 56, pass == 0 ? 3 : 0);
      if (g.width == 0) continue;
      const int x = 20 + (i % 20) * 34 + g.left, y = 60 + (i / 20) * 40 + g.top;
      pixman_image_t* coverage = paired.Own(
          pixman_image_create_bits(PIXMAN_a8, g.width, g.height,
                                   reinterpret_cast<uint32_t*>(const_cast<uint8_t*>(g.coverage.data())), g.stride));
      masks.push_back({&g, x, y, pass == 0 ? outline : face, coverage, pass == 0 ? outlineFill : faceFill});
      pixels += double(g.width) * g.height;
    }
  paired.Run(
      state, pixels, SameBlendBound,
      [&](Rasterizer& raster) {
        for (const Mask& m : masks)
          raster.DrawMask(m.glyph->coverage.data(), m.glyph->width, m.glyph->height, m.glyph->stride, m.x, m.y,
                          m.color);
      },
      [&] {
        for (const Mask& m : masks)
          pixman_image_composite32(PIXMAN_OP_OVER, m.fill, m.coverage, paired.target, 0, 0, 0, 0, m.x, m.y,
                                   m.glyph->width, m.glyph->height);
      });
}

}  // namespace

BENCHMARK(BM_OpaqueEdgedDiscs)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TranslucentSprites)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullFrameTranslucentBlend)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScaledSprites)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScaledSpritesResampledOnce)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OutlinedText)->Unit(benchmark::kMicrosecond);
