// SpanSample: fixed-point source walks, written as fixed-size chunks of index, fetch and filter
// passes so that the AVX2 clone turns the fetches into gathers and the filtering into SIMD; the
// walks with a hand-written vector form (SpanSampleSimd.cpp) pick it once at run time.
#include "platform/render/SpanSample.h"

#include "platform/render/SimdClones.h"
#include "platform/render/SpanBlend.h"

#include <algorithm>

namespace {

// Large enough that -O3 keeps the per-chunk loops as loops and vectorises them, rather than
// unrolling them and vectorising across chunks, which runs slower.
constexpr int Chunk = 32;

SIMD_INLINE int32_t ClampFixed(int32_t v, int32_t max) { return v < 0 ? 0 : v > max ? max : v; }

// The 2 x 2 neighbourhoods and weights of a chunk of pixels, then their texels, then the filter; a
// neighbour past the last row or column is the edge texel itself. Plain scalar parameters, not the walk itself, so the
// vectoriser sees no possible aliasing.
SIMD_INLINE void BilinearChunk(uint32_t* __restrict out, const uint32_t* __restrict base, int32_t stride, int32_t maxX,
                               int32_t maxY, int32_t u, int32_t v, int32_t du, int32_t dv) {
  const int32_t maxU = maxX << 16, maxV = maxY << 16;
  int32_t topLeft[Chunk], topRight[Chunk], bottomLeft[Chunk], bottomRight[Chunk];
  uint32_t wx[Chunk], wy[Chunk];
  for (int k = 0; k < Chunk; ++k) {
    int32_t cu = ClampFixed(u + du * k, maxU), cv = ClampFixed(v + dv * k, maxV);
    int32_t x = cu >> 16, y = cv >> 16;
    int32_t right = x < maxX ? 1 : 0, down = y < maxY ? stride : 0;
    topLeft[k] = y * stride + x;
    topRight[k] = topLeft[k] + right;
    bottomLeft[k] = topLeft[k] + down;
    bottomRight[k] = bottomLeft[k] + right;
    wx[k] = uint32_t(cu >> 8) & 0xff;
    wy[k] = uint32_t(cv >> 8) & 0xff;
  }
  uint32_t p00[Chunk], p10[Chunk], p01[Chunk], p11[Chunk];
  for (int k = 0; k < Chunk; ++k) {
    p00[k] = base[topLeft[k]];
    p10[k] = base[topRight[k]];
    p01[k] = base[bottomLeft[k]];
    p11[k] = base[bottomRight[k]];
  }
  for (int k = 0; k < Chunk; ++k)
    out[k] = LerpPixel(LerpPixel(p00[k], p10[k], wx[k]), LerpPixel(p01[k], p11[k], wx[k]), wy[k]);
}

}  // namespace

SIMD_KERNEL void SampleNearestSpan(uint32_t* __restrict out, size_t n, const SourceWalk& w) {
  const int32_t maxU = w.maxX << 16 | 0xffff, maxV = w.maxY << 16 | 0xffff;
  int32_t u = w.u, v = w.v;
  for (size_t i = 0; i < n; ++i, u += w.du, v += w.dv)
    out[i] = w.base[(ClampFixed(v, maxV) >> 16) * w.stride + (ClampFixed(u, maxU) >> 16)];
}

// The plain forms; other files reach them through PlainSampleKernels().
SIMD_KERNEL void SampleBilinearSpanPlain(uint32_t* __restrict out, size_t n, const SourceWalk& w) {
  int32_t u = w.u - (1 << 15), v = w.v - (1 << 15);
  size_t i = 0;
  for (; i + Chunk <= n; i += Chunk, u += w.du * Chunk, v += w.dv * Chunk)
    BilinearChunk(out + i, w.base, w.stride, w.maxX, w.maxY, u, v, w.du, w.dv);
  if (i == n) return;
  // The walk clamps into the source, so sampling a whole chunk past the span's end is safe.
  uint32_t rest[Chunk];
  BilinearChunk(rest, w.base, w.stride, w.maxX, w.maxY, u, v, w.du, w.dv);
  std::copy_n(rest, n - i, out + i);
}

SIMD_KERNEL void GatherSpan(uint32_t* __restrict out, const uint32_t* row, const int* columns, size_t n) {
  for (size_t i = 0; i < n; ++i) out[i] = row[columns[i]];
}

SIMD_KERNEL void GatherLerpSpanPlain(uint32_t* __restrict out, const uint32_t* row, const int* left, const int* right,
                                     const uint32_t* weights, size_t n) {
  for (size_t i = 0; i < n; ++i) out[i] = LerpPixel(row[left[i]], row[right[i]], weights[i]);
}

namespace {

constexpr SampleKernels plainKernels{SampleBilinearSpanPlain, GatherLerpSpanPlain};

const SampleKernels& Kernels() {
  static const SampleKernels& best = VectorSampleKernels() ? *VectorSampleKernels() : plainKernels;
  return best;
}

}  // namespace

const SampleKernels& PlainSampleKernels() { return plainKernels; }

void SampleBilinearSpan(uint32_t* out, size_t n, const SourceWalk& walk) { Kernels().bilinear(out, n, walk); }

void GatherLerpSpan(uint32_t* out, const uint32_t* row, const int* left, const int* right, const uint32_t* weights,
                    size_t n) {
  Kernels().gatherLerp(out, row, left, right, weights, n);
}

SIMD_KERNEL void GatherBilinearSpan(uint32_t* __restrict out, const uint32_t* upper, const uint32_t* lower,
                                    const int* left, const int* right, const uint32_t* weights, uint32_t weight,
                                    size_t n) {
  for (size_t i = 0; i < n; ++i)
    out[i] = LerpPixel(LerpPixel(upper[left[i]], lower[left[i]], weight),
                       LerpPixel(upper[right[i]], lower[right[i]], weight), weights[i]);
}
