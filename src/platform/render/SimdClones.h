// SimdClones: marks the pixel kernels that are compiled twice on x86-64 Linux, for AVX2 and for
// the baseline, with the loader picking the one the CPU runs (about three times faster where AVX2
// exists), and forces the small helpers they call inline so each clone vectorises them with its
// own instruction set. Elsewhere (WebAssembly, ARM) the kernels are compiled once.
// NOTE: clang 14 names the clones only where they are defined, so callers in other files
// do not link; clang builds (the fuzzers, the web toolchain) compile the kernels once too.
#pragma once

#if defined(__x86_64__) && defined(__linux__) && defined(__GNUC__) && !defined(__clang__)
#define SIMD_KERNEL __attribute__((target_clones("avx2", "default")))
#else
#define SIMD_KERNEL
#endif

#if defined(__GNUC__)
#define SIMD_INLINE inline __attribute__((always_inline))
#else
#define SIMD_INLINE inline
#endif
