// Texture2D::Apply on a full-screen picture at 1080 x 1920: the premultiplied copy that every
// upload of a code-made or screen-read texture makes. Half the rows are an opaque photo, half a
// soft-edged shape on transparency, as the eating canvas and screen reads hold.
#include "platform/resources/Texture2D.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

Image MakeUpload(int width, int height) {
  Image image(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint8_t alpha = 255;
      if (y >= height / 2) {
        int edge = std::abs(x - width / 2) - width / 4;
        alpha = edge < 0 ? 255 : edge < 64 ? uint8_t(255 - edge * 4) : 0;
      }
      image.Set(x, y, {uint8_t(x), uint8_t(y), uint8_t(x + y), alpha});
    }
  return image;
}

void TextureApply(benchmark::State& state) {
  Texture2D texture(MakeUpload(int(state.range(0)), int(state.range(1))), "upload");
  for (auto _ : state) {
    texture.Apply();
    benchmark::DoNotOptimize(texture.Drawable().Pixels().data());
  }
}

}  // namespace

BENCHMARK(TextureApply)->Args({1080, 1920})->Unit(benchmark::kMillisecond);
