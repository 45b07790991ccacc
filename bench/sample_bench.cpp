// The vector sampling kernels against the plain ones they must match, on the walks of real draws:
// a 200 x 200 picture turned and enlarged 1.7 times (the menu's rotating picture), and a row of
// 260 texels lerped at 1.025 times (a squashed burger part). Each iteration runs the plain kernel
// and then the vector one over the same rows, timed apart; both sides' outputs are compared
// before timing (a difference fails the run). Counters: plain_ns_px, vector_ns_px and
// vector/plain (below 1.0 where the vector form pays).
#include "platform/render/SpanSample.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <random>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
// One side's work: the rows of one draw, sampled into `out`.
using Side = std::function<void(const SampleKernels&, std::vector<uint32_t>& out)>;

std::vector<uint32_t> RandomPixels(size_t n) {
  std::mt19937 random(7);
  std::vector<uint32_t> pixels(n);
  for (uint32_t& p : pixels) p = uint32_t(random());
  return pixels;
}

void RunPair(benchmark::State& state, double pixels, const Side& side) {
  const SampleKernels* vector = VectorSampleKernels();
  if (!vector) {
    state.SkipWithError("no vector form on this CPU or build");
    return;
  }
  std::vector<uint32_t> plainOut, vectorOut;
  side(PlainSampleKernels(), plainOut);
  side(*vector, vectorOut);
  if (plainOut != vectorOut) {
    state.SkipWithError("the vector kernel's pixels differ from the plain one's");
    return;
  }
  double plainSeconds = 0, vectorSeconds = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    side(PlainSampleKernels(), plainOut);
    benchmark::DoNotOptimize(plainOut.data());
    const auto middle = Clock::now();
    side(*vector, vectorOut);
    benchmark::DoNotOptimize(vectorOut.data());
    const auto end = Clock::now();
    plainSeconds += std::chrono::duration<double>(middle - start).count();
    vectorSeconds += std::chrono::duration<double>(end - middle).count();
  }
  const double n = double(state.iterations());
  state.counters["plain_ns_px"] = plainSeconds / n / pixels * 1e9;
  state.counters["vector_ns_px"] = vectorSeconds / n / pixels * 1e9;
  state.counters["vector/plain"] = vectorSeconds / plainSeconds;
}

void BM_RotatedWalk(benchmark::State& state) {
  constexpr int Size = 200, Extent = 340;
  const std::vector<uint32_t> picture = RandomPixels(size_t(Size) * Size);
  // Target pixels step (cos, sin) / 1.7 through the source, turned by 20 degrees.
  const float turn = 20 * 3.14159265f / 180, scale = 1.7f;
  const float du = std::cos(turn) / scale, dv = -std::sin(turn) / scale;
  constexpr float One = 65536.0f;
  RunPair(state, double(Extent) * Extent, [&](const SampleKernels& kernels, std::vector<uint32_t>& out) {
    out.resize(size_t(Extent) * Extent);
    for (int y = 0; y < Extent; ++y) {
      const float u = 30 + float(y) * -dv, v = 40 + float(y) * du;
      const SourceWalk walk{
          picture.data(),   Size, Size - 1, Size - 1, int32_t(u * One), int32_t(v * One), int32_t(du * One),
          int32_t(dv * One)};
      kernels.bilinear(out.data() + size_t(y) * Extent, Extent, walk);
    }
  });
}

void BM_ScaledColumnLerp(benchmark::State& state) {
  constexpr int Width = 260, Rows = 60;
  constexpr size_t Columns = 267;
  const std::vector<uint32_t> rows = RandomPixels(size_t(Width) * Rows);
  std::vector<int> left(Columns), right(Columns);
  std::vector<uint32_t> weights(Columns);
  ScaledColumns(left.data(), right.data(), weights.data(), Columns, 0, 0.0f, 1.025f, 0, Width, false);
  RunPair(state, double(Columns) * Rows, [&](const SampleKernels& kernels, std::vector<uint32_t>& out) {
    out.resize(Columns * Rows);
    for (int y = 0; y < Rows; ++y)
      kernels.gatherLerp(out.data() + size_t(y) * Columns, rows.data() + size_t(y) * Width, left.data(), right.data(),
                         weights.data(), Columns);
  });
}

}  // namespace

BENCHMARK(BM_RotatedWalk);
BENCHMARK(BM_ScaledColumnLerp);
