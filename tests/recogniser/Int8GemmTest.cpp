#include "recogniser/Int8Gemm.h"

#include <gtest/gtest.h>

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
// pairwise 16-bit products would saturate in 16 bits).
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
        for (Path path : {Path::Portable, Path::Sse2, Path::Avx2}) {
            if (!int8gemm::available(path)) continue;
            std::vector<int32_t> got(INPUTS * BLOCK, -1);
            int8gemm::multiply(path, tile, got.data());
            EXPECT_EQ(got, want) << "path " << int(path) << ", " << s.taps << " taps of " << s.pairs << " pairs";
        }
    }
    EXPECT_TRUE(int8gemm::available(int8gemm::fastest()));
}
