#include "recogniser/Int8Gemm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

using int8gemm::BLOCK;
using int8gemm::INPUTS;
using int8gemm::Path;

struct Shape {
    int taps, pairs;
    int16_t lowX, highX, lowW, highW;
};

}  // namespace

// Every path gives the plain sum, at the ends of the value ranges too (where
// pairwise 16-bit products would saturate in 16 bits), and so do the pooled
// and unpooled scalings with ReLU.
TEST(Int8Gemm, EveryPathGivesThePlainSums) {
    const Shape shapes[] = {
        {1, 1, 0, 255, -128, 127},
        {9, 5, 0, 255, -127, 127},
        {9, 24, 255, 255, -128, -128},
        {1, 432, 255, 255, 127, 127},
        {3, 7, 0, 3, -2, 2},
    };
    std::mt19937 rng(7);
    for (const Shape& s : shapes) {
        std::uniform_int_distribution<int> xs(s.lowX, s.highX), ws(s.lowW, s.highW);
        std::vector<int16_t> weights(size_t(s.taps) * s.pairs * int8gemm::pairStride());
        for (int16_t& w : weights) w = int16_t(ws(rng));
        // Inputs at scattered places of one buffer, each tap further on.
        const int span = 2 * s.pairs;
        std::vector<int> offsets(s.taps);
        for (int t = 0; t < s.taps; ++t) offsets[t] = t * (span + 6);
        std::vector<int16_t> data(size_t(INPUTS) * s.taps * (span + 6) + 64);
        for (int16_t& x : data) x = int16_t(xs(rng));
        int8gemm::Tile tile{weights.data(), s.taps, s.pairs, offsets.data(), {}};
        for (int i = 0; i < INPUTS; ++i) tile.inputs[i] = data.data() + 2 * i + 1;  // odd: not aligned
        std::vector<int32_t> want(INPUTS * BLOCK, 0);
        for (int i = 0; i < INPUTS; ++i)
            for (int o = 0; o < BLOCK; ++o)
                for (int t = 0; t < s.taps; ++t)
                    for (int j = 0; j < 2 * s.pairs; ++j)
                        want[i * BLOCK + o] += tile.inputs[i][offsets[t] + j] *
                                               weights[(size_t(t) * s.pairs + j / 2) * int8gemm::pairStride() + 2 * o + j % 2];
        // Pooled: the largest of the four, scaled, biased, ReLU; or each input so.
        std::uniform_real_distribution<float> scales(1e-6f, 1e-3f), biases(-2, 2);
        std::vector<float> scale(BLOCK), bias(BLOCK), pooled(BLOCK), each(INPUTS * BLOCK);
        for (int o = 0; o < BLOCK; ++o) {
            scale[o] = scales(rng);
            bias[o] = biases(rng);
            int32_t top = want[o];
            for (int i = 1; i < INPUTS; ++i) top = std::max(top, want[i * BLOCK + o]);
            pooled[o] = std::max(0.0f, float(top) * scale[o] + bias[o]);
            for (int i = 0; i < INPUTS; ++i) each[i * BLOCK + o] = std::max(0.0f, float(want[i * BLOCK + o]) * scale[o] + bias[o]);
        }
        for (Path path : {Path::Portable, Path::Sse2, Path::Avx2}) {
            if (!int8gemm::available(path)) continue;
            std::vector<int32_t> got(INPUTS * BLOCK, -1);
            int8gemm::multiply(path, tile, got.data());
            EXPECT_EQ(got, want) << "path " << int(path) << ", " << s.taps << " taps of " << s.pairs << " pairs";
            for (int count : {BLOCK, 5}) {
                std::vector<float> out(BLOCK, -1.0f), expect(pooled);
                std::fill(expect.begin() + count, expect.end(), -1.0f);  // past count: untouched
                int8gemm::multiplyPooled(path, tile, scale.data(), bias.data(), count, out.data());
                EXPECT_EQ(out, expect) << "pooled, path " << int(path) << ", " << count << " outputs";
                // Each input's outputs a stride apart; nothing written past count.
                const size_t stride = BLOCK + 7;
                std::vector<float> rows(INPUTS * stride, -1.0f), expectRows(rows);
                for (int i = 0; i < INPUTS; ++i)
                    std::copy(each.begin() + i * BLOCK, each.begin() + i * BLOCK + count, expectRows.begin() + i * stride);
                int8gemm::multiplyRelu(path, tile, scale.data(), bias.data(), count, rows.data(), stride);
                EXPECT_EQ(rows, expectRows) << "relu, path " << int(path) << ", " << count << " outputs";
            }
        }
    }
    EXPECT_TRUE(int8gemm::available(int8gemm::fastest()));
}

// Rounding half up, in float32, saturating at 255; as the training tool computes it.
TEST(Int8Gemm, QuantisesInFloat32HalfUp) {
    const float inverse = 255.0f / 3.0f;
    std::vector<float> x = {0.0f, 3.0f, 1.5f, 0.5f / inverse, 0.49f / inverse, 3.5f, 1e-9f, 2.0f};
    for (int i = 0; i < 21; ++i) x.push_back(float(i) * 0.1437f);  // past one vector, and a tail
    std::vector<int16_t> got(x.size(), -1);
    int8gemm::quantise(x.data(), int(x.size()), inverse, got.data());
    for (size_t i = 0; i < x.size(); ++i)
        EXPECT_EQ(got[i], std::min(255.0f, std::floor(x[i] * inverse + 0.5f))) << "value " << x[i];
    EXPECT_EQ(got[1], 255);
    EXPECT_EQ(got[5], 255);
    EXPECT_EQ(int8gemm::largest(x.data(), x.size()), 3.5f);
    EXPECT_EQ(int8gemm::largest(x.data(), 0), 0.0f);
    EXPECT_EQ(int8gemm::largest(x.data() + 8, 7), 6 * 0.1437f);
}
