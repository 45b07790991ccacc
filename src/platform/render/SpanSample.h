// SpanSample: the kernels that read a source image along one target row, for the scaled and the
// general affine paths of the Rasterizer. Each writes premultiplied-or-straight pixels exactly
// as stored in the source; blending is SpanBlend's job.
#pragma once

#include <cstddef>
#include <cstdint>

// A walk through a source rectangle in 16.16 fixed point: the first pixel's coordinate (u, v)
// relative to `base` (the rectangle's top-left texel) and the step per target pixel.
struct SourceWalk {
  const uint32_t* base;
  int32_t stride;      // texels from one source row to the next
  int32_t maxX, maxY;  // last column and row of the rectangle
  int32_t u, v, du, dv;
};

void SampleNearestSpan(uint32_t* out, size_t n, const SourceWalk& walk);
// Bilinear at (u - 0.5, v - 0.5): texel centres sit at half coordinates. Edges clamp. Runs the
// vector form where the CPU has one, else the plain one; both give the same bytes.
void SampleBilinearSpan(uint32_t* out, size_t n, const SourceWalk& walk);

// out[i] = row[columns[i]]: a nearest-scaled row through a precomputed column table.
void GatherSpan(uint32_t* out, const uint32_t* row, const int* columns, size_t n);
// out[i] = LerpPixel(row[left[i]], row[right[i]], weights[i]), weights in 0..256. Runs the vector
// form where the CPU has one, as SampleBilinearSpan does.
void GatherLerpSpan(uint32_t* out, const uint32_t* row, const int* left, const int* right, const uint32_t* weights,
                    size_t n);
// The same on LerpPixel(upper[c], lower[c], weight) for each column c read: the vertical blend is
// done per pixel instead of once per column, with the same result.
void GatherBilinearSpan(uint32_t* out, const uint32_t* upper, const uint32_t* lower, const int* left, const int* right,
                        const uint32_t* weights, uint32_t weight, size_t n);

// SampleBilinearSpan and GatherLerpSpan in one form.
struct SampleKernels {
  void (*bilinear)(uint32_t* out, size_t n, const SourceWalk& walk);
  void (*gatherLerp)(uint32_t* out, const uint32_t* row, const int* left, const int* right, const uint32_t* weights,
                     size_t n);
};
// The plain forms, for every target: the oracle the vector forms must match.
const SampleKernels& PlainSampleKernels();
// The AVX2 forms (SpanSampleSimd.cpp), or null where this build or this CPU has none.
const SampleKernels* VectorSampleKernels();
