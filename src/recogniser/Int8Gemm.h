#pragma once
// Integer products for the sign classifier: 8-bit activations times 8-bit
// weights, summed in 32 bits. The values sit in 16-bit lanes so the pairwise
// multiply-add (pmaddwd) can never saturate, and the sums are exact: every
// path gives the same bits.
#include <cstddef>
#include <cstdint>

namespace int8gemm {

constexpr int BLOCK = 24;  // outputs of one weight block
constexpr int INPUTS = 4;  // inputs (pixels or signs) of one tile

// Weights of a block: [tap][pair][BLOCK][2], the two values of a pair being
// consecutive inputs of a tap.
constexpr int pairStride() { return BLOCK * 2; }

enum class Path { Portable, Sse2, Avx2 };
bool available(Path path);
// The widest path this processor runs, chosen once at run time.
Path fastest();

struct Tile {
    const int16_t* weights;  // the block's weights
    int taps, pairs;
    const int* tapOffsets;  // where each tap reads, relative to an input's start
    const int16_t* inputs[INPUTS];
};

// sums[i * BLOCK + o]: the sum over taps and pairs for input i, output o.
void multiply(Path path, const Tile& tile, int32_t* sums);

// The tile's inputs as one 2x2 pooling window: out[o] = max(0, float(the
// largest of the four sums) * scale[o] + bias[o]), in float32 products and
// sums (the same bits on every path), for o below count (at most BLOCK);
// scale and bias hold BLOCK values.
void multiplyPooled(Path path, const Tile& tile, const float* scale, const float* bias, int count, float* out);

// Each of the tile's inputs on its own: out[i * stride + o] = max(0,
// float(sum) * scale[o] + bias[o]), with the same arithmetic, for o below
// count (at most BLOCK).
void multiplyRelu(Path path, const Tile& tile, const float* scale, const float* bias, int count, float* out,
                  size_t stride);

// dst[i] = min(255, int(src[i] * inverse + 0.5f)), float32 product then sum,
// truncated: for the layers' inputs, which are never negative.
void quantise(const float* src, int n, float inverse, int16_t* dst);
// The largest of n values (0 for none).
float largest(const float* x, size_t n);

}  // namespace int8gemm
