/*
 * Multiplies 16-bit weights with four input rows at once into 32-bit sums for a block of 24
 * outputs, by a portable, an SSE2 or an AVX2 kernel. The public multiply functions pick the kernel
 * by Path and hand back the raw sums, one row pooled over the four inputs, or four rows scaled
 * with ReLU. quantise() makes integers of at most 255 from floats, and largest() finds the top of
 * a float array. Callers should ask available() or fastest() for a path first, since the multiply
 * functions do not test the processor.
 */
#include "recogniser/Int8Gemm.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
// GCC or Clang is required as well as SSE2, because the code relies on their target attribute and
// __builtin_cpu_supports.
#define INT8GEMM_X86 1
#endif

namespace int8gemm {
namespace {

// The reference for the weight layout: taps outermost, then input pairs, then outputs, with the
// two weights of an output side by side. Output 5 of a pair thus uses w[10] and w[11]. Sums are
// plain int32 without saturation, so the totals must fit.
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

float scaledRelu(int32_t sum, float scale, float bias) {
    const float v = float(sum) * scale + bias;
    return v > 0 ? v : 0.0f;
}

// The largest sum is taken before scaling, which needs one conversion instead of four. It equals
// the maximum of the scaled values only while scale is not negative.
void poolPortable(const int32_t* sums, const float* scale, const float* bias, float* out) {
    for (int o = 0; o < BLOCK; ++o) {
        const int32_t top = std::max(std::max(sums[o], sums[BLOCK + o]), std::max(sums[2 * BLOCK + o], sums[3 * BLOCK + o]));
        out[o] = scaledRelu(top, scale[o], bias[o]);
    }
}

// What a kernel does with its sums: stores them, pools the four inputs, or
// scales each with ReLU.
enum class Finish { Sums, Pooled, Relu };

#ifdef INT8GEMM_X86

// Reads two neighbouring inputs as one 32-bit value to broadcast. memcpy avoids alignment and
// aliasing trouble and keeps the memory order, so x[0] meets the first weight of each pair.
int32_t pairAt(const int16_t* p) {
    int32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

__m128i max4(__m128i a, __m128i b) {  // pmaxsd is SSE4.1
    // The comparison gives all ones where a is larger, so the mask picks a there and b elsewhere.
    const __m128i more = _mm_cmpgt_epi32(a, b);
    return _mm_or_si128(_mm_and_si128(more, a), _mm_andnot_si128(more, b));
}

// The mask clears lanes that are not above zero. A NaN compares false and becomes 0 too, as in
// scaledRelu().
__m128 reluSse2(__m128i sum, const float* scale, const float* bias) {
    const __m128 v = _mm_add_ps(_mm_mul_ps(_mm_cvtepi32_ps(sum), _mm_loadu_ps(scale)), _mm_loadu_ps(bias));
    return _mm_and_ps(v, _mm_cmpgt_ps(v, _mm_setzero_ps()));
}

// Four inputs by twelve outputs in twelve registers; run twice for a block.
// out[i * stride + o] for Relu, out[o] for Pooled.
template <Finish FINISH>
void multiplySse2(const Tile& t, int32_t* sums, const float* scale = nullptr, const float* bias = nullptr,
                  float* out = nullptr, size_t stride = 0) {
    // Twelve accumulators leave four of the sixteen registers of x86-64 for three weight vectors
    // and the broadcast pair; all 24 outputs at once would need twice as many accumulators.
    for (int half = 0; half < 2; ++half) {
        __m128i a[INPUTS][3];
        for (auto& row : a)
            for (__m128i& v : row) v = _mm_setzero_si128();
        for (int k = 0; k < t.taps; ++k) {
            // The second half starts BLOCK = 24 weights further on, which is twelve outputs of two
            // weights each.
            const int16_t* w = t.weights + size_t(k) * t.pairs * pairStride() + half * BLOCK;
            const int16_t* x[INPUTS];
            for (int i = 0; i < INPUTS; ++i) x[i] = t.inputs[i] + t.tapOffsets[k];
            for (int j = 0; j < t.pairs; ++j, w += pairStride()) {
                const __m128i w0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(w));
                const __m128i w1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(w + 8));
                const __m128i w2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(w + 16));
#pragma GCC unroll 4
                for (int i = 0; i < INPUTS; ++i) {
                    // Each madd multiplies the input pair with four weight pairs and adds the two
                    // products of each, giving four outputs per vector.
                    const __m128i b = _mm_set1_epi32(pairAt(x[i] + 2 * j));
                    a[i][0] = _mm_add_epi32(a[i][0], _mm_madd_epi16(b, w0));
                    a[i][1] = _mm_add_epi32(a[i][1], _mm_madd_epi16(b, w1));
                    a[i][2] = _mm_add_epi32(a[i][2], _mm_madd_epi16(b, w2));
                }
            }
        }
        for (int g = 0; g < 3; ++g) {
            // First output of this vector: half 1 with g = 2 gives 20, covering outputs 20 to 23.
            const int at = half * 12 + g * 4;
            if constexpr (FINISH == Finish::Pooled) {
                const __m128i top = max4(max4(a[0][g], a[1][g]), max4(a[2][g], a[3][g]));
                _mm_storeu_ps(out + at, reluSse2(top, scale + at, bias + at));
            } else if constexpr (FINISH == Finish::Relu) {
                for (int i = 0; i < INPUTS; ++i) _mm_storeu_ps(out + i * stride + at, reluSse2(a[i][g], scale + at, bias + at));
            } else {
                for (int i = 0; i < INPUTS; ++i) _mm_storeu_si128(reinterpret_cast<__m128i*>(sums + i * BLOCK + at), a[i][g]);
            }
        }
    }
}

// The target attribute lets this compile without AVX2 enabled for the whole build, so it may run
// only where available(Path::Avx2) is true.
__attribute__((target("avx2"))) __m256 reluAvx2(__m256i sum, const float* scale, const float* bias) {
    const __m256 v = _mm256_add_ps(_mm256_mul_ps(_mm256_cvtepi32_ps(sum), _mm256_loadu_ps(scale)), _mm256_loadu_ps(bias));
    return _mm256_and_ps(v, _mm256_cmp_ps(v, _mm256_setzero_ps(), _CMP_GT_OQ));
}

// Four inputs by the block's 24 outputs in twelve registers.
template <Finish FINISH>
__attribute__((target("avx2"))) void multiplyAvx2(const Tile& t, int32_t* sums, const float* scale = nullptr,
                                                  const float* bias = nullptr, float* out = nullptr, size_t stride = 0) {
    // Twice as wide as the SSE2 registers, the same twelve accumulators hold all 24 outputs, so
    // one pass over the weights is enough.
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
    // if constexpr keeps only the chosen finish, so the pointers left null for the other finishes
    // are never touched.
    for (int g = 0; g < 3; ++g) {
        if constexpr (FINISH == Finish::Pooled) {
            const __m256i top = _mm256_max_epi32(_mm256_max_epi32(a[0][g], a[1][g]), _mm256_max_epi32(a[2][g], a[3][g]));
            _mm256_storeu_ps(out + 8 * g, reluAvx2(top, scale + 8 * g, bias + 8 * g));
        } else if constexpr (FINISH == Finish::Relu) {
            for (int i = 0; i < INPUTS; ++i) _mm256_storeu_ps(out + i * stride + 8 * g, reluAvx2(a[i][g], scale + 8 * g, bias + 8 * g));
        } else {
            for (int i = 0; i < INPUTS; ++i) _mm256_storeu_si256(reinterpret_cast<__m256i*>(sums + i * BLOCK + g * 8), a[i][g]);
        }
    }
}

#endif

}  // namespace

bool available(Path path) {
    switch (path) {
        case Path::Portable:
            return true;
#ifdef INT8GEMM_X86
        case Path::Sse2:
            // Needs no test at run time, as this branch is built only when the compiler already
            // targets SSE2.
            return true;
        case Path::Avx2:
            return __builtin_cpu_supports("avx2");
#endif
        default:
            return false;
    }
}

Path fastest() {
    // The processor is asked once, on the first call, and the answer is kept.
    static const Path best = available(Path::Avx2) ? Path::Avx2 : available(Path::Sse2) ? Path::Sse2 : Path::Portable;
    return best;
}

// sums must have room for INPUTS * BLOCK values, input by input. A path that was not built in
// falls through to the portable kernel.
void multiply(Path path, const Tile& tile, int32_t* sums) {
    switch (path) {
#ifdef INT8GEMM_X86
        case Path::Avx2:
            return multiplyAvx2<Finish::Sums>(tile, sums);
        case Path::Sse2:
            return multiplySse2<Finish::Sums>(tile, sums);
#endif
        default:
            return multiplyPortable(tile, sums);
    }
}

// count may be less than BLOCK for the last outputs, but scale and bias must still have BLOCK
// readable entries, because the kernels load whole vectors.
void multiplyPooled(Path path, const Tile& tile, const float* scale, const float* bias, int count, float* out) {
    float all[BLOCK];
    // A kernel writes all 24 outputs, so a part block goes to a local buffer first and out
    // receives just count values.
    float* dst = count == BLOCK ? out : all;
    switch (path) {
#ifdef INT8GEMM_X86
        case Path::Avx2:
            multiplyAvx2<Finish::Pooled>(tile, nullptr, scale, bias, dst);
            break;
        case Path::Sse2:
            multiplySse2<Finish::Pooled>(tile, nullptr, scale, bias, dst);
            break;
#endif
        default: {
            int32_t sums[INPUTS * BLOCK];
            multiplyPortable(tile, sums);
            poolPortable(sums, scale, bias, dst);
        }
    }
    if (dst != out) std::copy(all, all + count, out);
}

void multiplyRelu(Path path, const Tile& tile, const float* scale, const float* bias, int count, float* out,
                  size_t stride) {
    // A part block goes through a whole one, so no store passes count.
    float all[INPUTS * BLOCK];
    float* dst = count == BLOCK ? out : all;
    // Rows in the local buffer lie BLOCK apart whatever the caller's stride. With count 10 and
    // stride 100, rows at 0, 24, 48 and 72 are copied to 0, 100, 200 and 300.
    const size_t step = count == BLOCK ? stride : BLOCK;
    switch (path) {
#ifdef INT8GEMM_X86
        case Path::Avx2:
            multiplyAvx2<Finish::Relu>(tile, nullptr, scale, bias, dst, step);
            break;
        case Path::Sse2:
            multiplySse2<Finish::Relu>(tile, nullptr, scale, bias, dst, step);
            break;
#endif
        default: {
            int32_t sums[INPUTS * BLOCK];
            multiplyPortable(tile, sums);
            for (int i = 0; i < INPUTS; ++i)
                for (int o = 0; o < BLOCK; ++o) dst[i * step + o] = scaledRelu(sums[i * BLOCK + o], scale[o], bias[o]);
        }
    }
    if (dst != out)
        for (int i = 0; i < INPUTS; ++i) std::copy(all + i * BLOCK, all + i * BLOCK + count, out + i * stride);
}

// Rounds by adding one half and truncating, then caps at 255: 0.5 with inverse 255 gives 127.5 +
// 0.5 = 128. This rounds to nearest only for non-negative input, and there is no lower cap.
void quantise(const float* src, int n, float inverse, int16_t* dst) {
    int i = 0;
#ifdef INT8GEMM_X86
    const __m128 k = _mm_set1_ps(inverse), half = _mm_set1_ps(0.5f);
    const __m128i top = _mm_set1_epi16(255);
    for (; i + 8 <= n; i += 8) {
        const __m128i lo = _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(_mm_loadu_ps(src + i), k), half));
        const __m128i hi = _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(_mm_loadu_ps(src + i + 4), k), half));
        // The pack saturates to 16 bits before the cap is applied, so 40000 becomes 32767 and then
        // 255 instead of wrapping to a negative number.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_min_epi16(_mm_packs_epi32(lo, hi), top));
    }
#endif
    // Handles the last n % 8 values, or all of them without SSE2.
    for (; i < n; ++i) dst[i] = static_cast<int16_t>(std::min(255, static_cast<int>(src[i] * inverse + 0.5f)));
}

// Starts from 0, so an empty or wholly negative array gives 0; a caller that divides by the result
// has to allow for that.
float largest(const float* x, size_t n) {
    float top = 0;
    size_t i = 0;
#ifdef INT8GEMM_X86
    __m128 t = _mm_setzero_ps();
    for (; i + 4 <= n; i += 4) t = _mm_max_ps(t, _mm_loadu_ps(x + i));
    float lanes[4];
    _mm_storeu_ps(lanes, t);
    top = std::max(std::max(lanes[0], lanes[1]), std::max(lanes[2], lanes[3]));
#endif
    for (; i < n; ++i) top = std::max(top, x[i]);
    return top;
}

}  // namespace int8gemm
