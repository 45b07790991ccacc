// SpanSampleSimd: the bilinear affine walk and the column-table lerp written in AVX2, eight
// target pixels a register: coordinates and indices in 32-bit lanes, each row's two neighbouring
// texels read as one 64-bit pair, and LerpPixel's arithmetic in 16-bit lanes (each product and
// sum fits in 16 bits, so every result is the plain kernel's to the byte).
#include "platform/render/SpanSample.h"

#include "platform/render/SpanBlend.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))

#include <immintrin.h>

#include <algorithm>

namespace {

#define AVX2 __attribute__((target("avx2")))

constexpr size_t Lanes = 8;

// LerpPixel(p0, p1, w) per lane; `weight` holds w in both 16-bit halves of each lane, `inverse`
// 256 - w.
AVX2 inline __m256i Lerp8(__m256i p0, __m256i p1, __m256i weight, __m256i inverse) {
  const __m256i low = _mm256_set1_epi32(0x00ff00ff);
  const __m256i rb = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_and_si256(p0, low), inverse),
                                      _mm256_mullo_epi16(_mm256_and_si256(p1, low), weight));
  const __m256i ag = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_srli_epi16(p0, 8), inverse),
                                      _mm256_mullo_epi16(_mm256_srli_epi16(p1, 8), weight));
  return _mm256_or_si256(_mm256_srli_epi16(rb, 8), _mm256_andnot_si256(low, ag));
}

// The 8-bit fraction of a 16.16 coordinate, in both 16-bit halves of each lane.
AVX2 inline __m256i Fraction(__m256i fixed) {
  const __m256i w = _mm256_and_si256(_mm256_srli_epi32(fixed, 8), _mm256_set1_epi32(0xff));
  return _mm256_or_si256(w, _mm256_slli_epi32(w, 16));
}

struct Walk8 {
  __m256i maxU, maxV, maxX, maxY, stride;
};

// Four pixels' left and right texels, side by side, from the texel indices of the left ones.
AVX2 inline __m256i Pairs4(const uint32_t* base, const int32_t* at) {
  auto pair = [&](int k) {
    long long bits;
    __builtin_memcpy(&bits, base + at[k], sizeof bits);
    return bits;
  };
  return _mm256_set_epi64x(pair(3), pair(2), pair(1), pair(0));
}

AVX2 inline __m256i Load8(const void* p) { return _mm256_loadu_si256(static_cast<const __m256i*>(p)); }

// The left texels (even 32-bit lanes) and the right ones (odd) of pixels 0-3 in `first` and
// 4-7 in `second`, in the order 0 1 4 5 2 3 6 7.
AVX2 inline void Split(__m256i first, __m256i second, __m256i& left, __m256i& right) {
  left = _mm256_castps_si256(_mm256_shuffle_ps(_mm256_castsi256_ps(first), _mm256_castsi256_ps(second), 0x88));
  right = _mm256_castps_si256(_mm256_shuffle_ps(_mm256_castsi256_ps(first), _mm256_castsi256_ps(second), 0xdd));
}

// Eight pixels from coordinates (u, v) per lane, already shifted by half a texel. Each row's two
// texels are read as one pair; at the last column the pair one to the left is read and its
// right texel taken whole, which is the edge texel itself (so the source must be at least two
// texels wide).
AVX2 inline __m256i Bilinear8(const uint32_t* base, const Walk8& w, __m256i u, __m256i v) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i cu = _mm256_min_epi32(_mm256_max_epi32(u, zero), w.maxU);
  const __m256i cv = _mm256_min_epi32(_mm256_max_epi32(v, zero), w.maxV);
  const __m256i x = _mm256_srai_epi32(cu, 16), y = _mm256_srai_epi32(cv, 16);
  const __m256i inside = _mm256_cmpgt_epi32(w.maxX, x);  // -1 where the right texel is x + 1
  const __m256i down = _mm256_and_si256(_mm256_cmpgt_epi32(w.maxY, y), w.stride);
  // Where x is the last column the pair starts one to the left: add -1 there.
  const __m256i top = _mm256_add_epi32(_mm256_add_epi32(_mm256_mullo_epi32(y, w.stride), x),
                                       _mm256_andnot_si256(inside, _mm256_set1_epi32(-1)));
  const __m256i bottom = _mm256_add_epi32(top, down);
  alignas(32) int32_t at[2 * Lanes];
  _mm256_store_si256(reinterpret_cast<__m256i*>(at), top);
  _mm256_store_si256(reinterpret_cast<__m256i*>(at + Lanes), bottom);
  __m256i p00, p10, p01, p11;
  Split(Pairs4(base, at), Pairs4(base, at + 4), p00, p10);
  Split(Pairs4(base, at + 8), Pairs4(base, at + 12), p01, p11);
  // The horizontal weight, 256 (all of the pair's right texel) at the last column.
  const __m256i full = _mm256_set1_epi16(256);
  __m256i wx = _mm256_blendv_epi8(full, Fraction(cu), inside);
  wx = _mm256_permute4x64_epi64(wx, 0xd8);  // into the pairs' order
  const __m256i wy = _mm256_permute4x64_epi64(Fraction(cv), 0xd8);
  const __m256i ix = _mm256_sub_epi16(full, wx), iy = _mm256_sub_epi16(full, wy);
  const __m256i mixed = Lerp8(Lerp8(p00, p10, wx, ix), Lerp8(p01, p11, wx, ix), wy, iy);
  return _mm256_permute4x64_epi64(mixed, 0xd8);
}

AVX2 void SampleBilinearSpanAvx2(uint32_t* out, size_t n, const SourceWalk& walk) {
  if (walk.maxX == 0) {
    PlainSampleKernels().bilinear(out, n, walk);
    return;
  }
  const Walk8 w{_mm256_set1_epi32(walk.maxX << 16), _mm256_set1_epi32(walk.maxY << 16), _mm256_set1_epi32(walk.maxX),
                _mm256_set1_epi32(walk.maxY), _mm256_set1_epi32(walk.stride)};
  const __m256i steps = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  // Wrapping 32-bit arithmetic, as the plain kernel's lanes: u + du * i for every pixel i.
  __m256i u =
      _mm256_add_epi32(_mm256_set1_epi32(walk.u - (1 << 15)), _mm256_mullo_epi32(steps, _mm256_set1_epi32(walk.du)));
  __m256i v =
      _mm256_add_epi32(_mm256_set1_epi32(walk.v - (1 << 15)), _mm256_mullo_epi32(steps, _mm256_set1_epi32(walk.dv)));
  const __m256i stepU = _mm256_set1_epi32(int32_t(uint32_t(walk.du) * Lanes));
  const __m256i stepV = _mm256_set1_epi32(int32_t(uint32_t(walk.dv) * Lanes));
  size_t i = 0;
  for (; i + Lanes <= n; i += Lanes, u = _mm256_add_epi32(u, stepU), v = _mm256_add_epi32(v, stepV))
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), Bilinear8(walk.base, w, u, v));
  if (i == n) return;
  // The walk clamps into the source, so the lanes past the span's end read inside it too.
  alignas(32) uint32_t rest[Lanes];
  _mm256_store_si256(reinterpret_cast<__m256i*>(rest), Bilinear8(walk.base, w, u, v));
  std::copy_n(rest, n - i, out + i);
}

// Chunks whose right columns are all their left ones plus one read pairs; others (the clamped
// ends of a row) and the remainder go pixel by pixel.
AVX2 void GatherLerpSpanAvx2(uint32_t* out, const uint32_t* row, const int* left, const int* right,
                             const uint32_t* weights, size_t n) {
  const __m256i one = _mm256_set1_epi32(1), full = _mm256_set1_epi16(256);
  size_t i = 0;
  for (; i + Lanes <= n; i += Lanes) {
    const __m256i next = _mm256_add_epi32(Load8(left + i), one);
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(next, Load8(right + i))) != -1) {
      for (size_t k = i; k < i + Lanes; ++k) out[k] = LerpPixel(row[left[k]], row[right[k]], weights[k]);
      continue;
    }
    __m256i p0, p1;
    Split(Pairs4(row, left + i), Pairs4(row, left + i + 4), p0, p1);
    const __m256i w = Load8(weights + i);
    const __m256i weight = _mm256_permute4x64_epi64(_mm256_or_si256(w, _mm256_slli_epi32(w, 16)), 0xd8);
    const __m256i mixed = Lerp8(p0, p1, weight, _mm256_sub_epi16(full, weight));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_permute4x64_epi64(mixed, 0xd8));
  }
  for (; i < n; ++i) out[i] = LerpPixel(row[left[i]], row[right[i]], weights[i]);
}

#undef AVX2

constexpr SampleKernels avx2Kernels{SampleBilinearSpanAvx2, GatherLerpSpanAvx2};

}  // namespace

const SampleKernels* VectorSampleKernels() { return __builtin_cpu_supports("avx2") ? &avx2Kernels : nullptr; }

#else

const SampleKernels* VectorSampleKernels() { return nullptr; }

#endif
