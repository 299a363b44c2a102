#include "recogniser/Int8Gemm.h"

#include <cstring>

#if defined(__SSE2__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define INT8GEMM_X86 1
#endif

namespace int8gemm {
namespace {

int32_t pairAt(const int16_t* p) {
    int32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

void multiplyPortable(const Tile& t, int32_t* sums) {
    for (int i = 0; i < INPUTS * BLOCK; ++i) sums[i] = 0;
    for (int k = 0; k < t.taps; ++k) {
        const int16_t* w = t.weights + size_t(k) * t.pairs * pairStride();
        for (int j = 0; j < t.pairs; ++j, w += pairStride())
            for (int i = 0; i < INPUTS; ++i) {
                const int16_t* x = t.inputs[i] + t.tapOffsets[k] + 2 * j;
                for (int o = 0; o < BLOCK; ++o) sums[i * BLOCK + o] += x[0] * w[2 * o] + x[1] * w[2 * o + 1];
            }
    }
}

#ifdef INT8GEMM_X86

// Four inputs by twelve outputs in twelve registers; run twice for a block.
void multiplySse2(const Tile& t, int32_t* sums) {
    for (int half = 0; half < 2; ++half) {
        __m128i a[INPUTS][3];
        for (auto& row : a)
            for (__m128i& v : row) v = _mm_setzero_si128();
        for (int k = 0; k < t.taps; ++k) {
            const int16_t* w = t.weights + size_t(k) * t.pairs * pairStride() + half * BLOCK;
            const int16_t* x[INPUTS];
            for (int i = 0; i < INPUTS; ++i) x[i] = t.inputs[i] + t.tapOffsets[k];
            for (int j = 0; j < t.pairs; ++j, w += pairStride()) {
                const __m128i w0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(w));
                const __m128i w1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(w + 8));
                const __m128i w2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(w + 16));
#pragma GCC unroll 4
                for (int i = 0; i < INPUTS; ++i) {
                    const __m128i b = _mm_set1_epi32(pairAt(x[i] + 2 * j));
                    a[i][0] = _mm_add_epi32(a[i][0], _mm_madd_epi16(b, w0));
                    a[i][1] = _mm_add_epi32(a[i][1], _mm_madd_epi16(b, w1));
                    a[i][2] = _mm_add_epi32(a[i][2], _mm_madd_epi16(b, w2));
                }
            }
        }
        for (int i = 0; i < INPUTS; ++i)
            for (int g = 0; g < 3; ++g)
                _mm_storeu_si128(reinterpret_cast<__m128i*>(sums + i * BLOCK + half * 12 + g * 4), a[i][g]);
    }
}

// Four inputs by the block's 24 outputs in twelve registers.
__attribute__((target("avx2"))) void multiplyAvx2(const Tile& t, int32_t* sums) {
    __m256i a[INPUTS][3];
    for (auto& row : a)
        for (__m256i& v : row) v = _mm256_setzero_si256();
    for (int k = 0; k < t.taps; ++k) {
        const int16_t* w = t.weights + size_t(k) * t.pairs * pairStride();
        const int16_t* x[INPUTS];
        for (int i = 0; i < INPUTS; ++i) x[i] = t.inputs[i] + t.tapOffsets[k];
        for (int j = 0; j < t.pairs; ++j, w += pairStride()) {
            const __m256i w0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(w));
            const __m256i w1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(w + 16));
            const __m256i w2 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(w + 32));
#pragma GCC unroll 4
            for (int i = 0; i < INPUTS; ++i) {
                const __m256i b = _mm256_set1_epi32(pairAt(x[i] + 2 * j));
                a[i][0] = _mm256_add_epi32(a[i][0], _mm256_madd_epi16(b, w0));
                a[i][1] = _mm256_add_epi32(a[i][1], _mm256_madd_epi16(b, w1));
                a[i][2] = _mm256_add_epi32(a[i][2], _mm256_madd_epi16(b, w2));
            }
        }
    }
    for (int i = 0; i < INPUTS; ++i)
        for (int g = 0; g < 3; ++g)
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(sums + i * BLOCK + g * 8), a[i][g]);
}

#endif

}  // namespace

bool available(Path path) {
    switch (path) {
        case Path::Portable:
            return true;
#ifdef INT8GEMM_X86
        case Path::Sse2:
            return true;
        case Path::Avx2:
            return __builtin_cpu_supports("avx2");
#endif
        default:
            return false;
    }
}

Path fastest() {
    static const Path best = available(Path::Avx2) ? Path::Avx2 : available(Path::Sse2) ? Path::Sse2 : Path::Portable;
    return best;
}

void multiply(Path path, const Tile& tile, int32_t* sums) {
    switch (path) {
#ifdef INT8GEMM_X86
        case Path::Avx2:
            return multiplyAvx2(tile, sums);
        case Path::Sse2:
            return multiplySse2(tile, sums);
#endif
        default:
            return multiplyPortable(tile, sums);
    }
}

}  // namespace int8gemm
