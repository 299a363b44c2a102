#include "recogniser/RecogniserModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "TinyBlock.h"

using test_block::tinyBlock;

TEST(RecogniserModel, LoadsABlockAndRunsIt) {
    for (uint8_t convKind : {1, 4}) {  // a convolution with pooling, or without
        std::string error;
        auto m = RecogniserModel::load(tinyBlock(13, 0.01f, convKind), &error);
        ASSERT_TRUE(m) << error;
        EXPECT_EQ(m->imageParams().grid, 8);
        EXPECT_FLOAT_EQ(m->minConfidence(), 0.6f);
        auto p = m->classify({{{0, 0}, {10, 20}}});
        double sum = 0;
        for (float v : p) sum += v;
        EXPECT_NEAR(sum, 1.0, 1e-5);
        // softmax of -6..6: each class e times the one before; a block of 13
        // classes has no "not a sign" output
        for (int k = 1; k < RecogniserModel::CLASS_NOT_A_SIGN; ++k) EXPECT_NEAR(p[k] / p[k - 1], std::exp(1.0), 1e-3);
        EXPECT_EQ(p[RecogniserModel::CLASS_NOT_A_SIGN], 0.0f);
    }
}

TEST(RecogniserModel, RejectsBadBlocks) {
    const std::vector<uint8_t> good = tinyBlock();
    std::vector<std::vector<uint8_t>> bad;
    bad.push_back({});
    bad.push_back({'I', 'N', 'K', 'R'});
    bad.push_back(std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2));  // truncated
    auto flipped = good;
    flipped[40] ^= 0x10;  // checksum no longer matches
    bad.push_back(flipped);
    auto longer = good;
    longer.push_back(0);
    bad.push_back(longer);
    bad.push_back(tinyBlock(12));  // wrong number of classes
    bad.push_back(tinyBlock(13, -0.01f));  // max pooling on the sums needs increasing scales
    bad.push_back(tinyBlock(13, 0.0f));
    bad.push_back(tinyBlock(13, 0.01f, 5));  // unknown layer kind
    bad.push_back(std::vector<uint8_t>(5000, 0xAB));
    for (size_t i = 0; i < bad.size(); ++i) {
        std::string error;
        EXPECT_FALSE(RecogniserModel::load(bad[i], &error)) << "case " << i;
        EXPECT_FALSE(error.empty()) << "case " << i;
    }
}
