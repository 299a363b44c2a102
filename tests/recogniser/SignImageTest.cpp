#include "recogniser/SignImage.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

SignStroke line(double x0, double y0, double x1, double y1, int n) {
    SignStroke s;
    for (int i = 0; i <= n; ++i) s.push_back({x0 + (x1 - x0) * i / n, y0 + (y1 - y0) * i / n});
    return s;
}

std::vector<double> channelSums(const std::vector<float>& img, const SignImage::Params& p) {
    std::vector<double> sums(p.channels, 0.0);
    const size_t plane = size_t(p.grid) * p.grid;
    for (int c = 0; c < p.channels; ++c)
        sums[c] = std::accumulate(img.begin() + c * plane, img.begin() + (c + 1) * plane, 0.0);
    return sums;
}

}  // namespace

TEST(SignImage, StrokeOrientationPicksTheChannel) {
    const SignImage::Params p;
    struct Case {
        SignStroke stroke;
        int channel;
    } cases[] = {
        {line(0, 0, 100, 0, 10), 0},      // horizontal
        {line(0, 0, 100, 100, 10), 1},    // down to the right (y grows downward)
        {line(0, 0, 0, 100, 10), 2},      // vertical
        {line(100, 0, 0, 100, 10), 3},    // down to the left
        {line(100, 0, 0, 0, 10), 0},      // direction of writing does not matter
        {line(0, 100, 100, 0, 10), 3},
    };
    for (const Case& c : cases) {
        auto sums = channelSums(SignImage::draw({c.stroke}, p), p);
        for (int k = 0; k < p.channels; ++k) {
            if (k == c.channel)
                EXPECT_GT(sums[k], 10.0) << c.channel;
            else
                EXPECT_LT(sums[k], 1e-9) << c.channel << " leaks into " << k;
        }
    }
}

TEST(SignImage, KeepsAspectAndIgnoresScaleAndSampling) {
    const SignImage::Params p;
    // A flat stroke stays a thin line across the middle rows.
    auto flat = SignImage::draw({line(10, 50, 110, 50, 20)}, p);
    double middle = 0, edge = 0;
    for (int x = 0; x < p.grid; ++x) {
        middle += flat[14 * p.grid + x] + flat[13 * p.grid + x];
        edge += flat[2 * p.grid + x] + flat[25 * p.grid + x];
    }
    EXPECT_GT(middle, 10.0);
    EXPECT_EQ(edge, 0.0);

    // The same shape at another size and position, sampled densely or sparsely, draws the same.
    SignStrokes a = {line(0, 0, 40, 80, 4), line(40, 80, 80, 0, 4)};
    SignStrokes b = {line(500, 300, 600, 500, 40), line(600, 500, 700, 300, 40)};
    auto ia = SignImage::draw(a, p), ib = SignImage::draw(b, p);
    ASSERT_EQ(ia.size(), ib.size());
    double diff = 0;
    for (size_t i = 0; i < ia.size(); ++i) diff = std::max(diff, double(std::abs(ia[i] - ib[i])));
    EXPECT_LT(diff, 0.05);
    for (float v : ia) {
        EXPECT_GE(v, 0.0f);
        EXPECT_LE(v, 1.0f);
    }
}

TEST(SignImage, DotsAndEmptyInput) {
    const SignImage::Params p;
    auto dot = SignImage::draw({{{5, 5}}}, p);
    auto sums = channelSums(dot, p);
    for (double s : sums) EXPECT_GT(s, 0.0);
    auto empty = SignImage::draw({}, p);
    EXPECT_EQ(empty.size(), size_t(p.channels * p.grid * p.grid));
    for (float v : empty) EXPECT_EQ(v, 0.0f);
}

TEST(SignImage, NineChannelsTellPenDirectionAndPenUp) {
    SignImage::Params p;
    p.channels = SignImage::DIRECTED_CHANNELS;
    struct Case {
        SignStroke stroke;
        int channel;
    } cases[] = {
        {line(0, 0, 100, 0, 10), 0},    // to the right
        {line(0, 0, 100, 100, 10), 1},  // down to the right (y grows downward)
        {line(0, 0, 0, 100, 10), 2},    // down
        {line(100, 0, 0, 0, 10), 4},    // to the left: the direction of writing counts
        {line(0, 100, 0, 0, 10), 6},    // up
    };
    for (const Case& c : cases) {
        auto sums = channelSums(SignImage::draw({c.stroke}, p), p);
        for (int k = 0; k < p.channels; ++k) {
            if (k == c.channel)
                EXPECT_GT(sums[k], 10.0) << c.channel;
            else
                EXPECT_LT(sums[k], 1e-9) << c.channel << " leaks into " << k;
        }
    }
    // The jump from one stroke's end to the next one's start, in the last channel.
    auto two = channelSums(SignImage::draw({line(0, 0, 0, 100, 10), line(100, 0, 100, 100, 10)}, p), p);
    EXPECT_GT(two[SignImage::DIRECTIONS], 5.0);
    EXPECT_LT(two[SignImage::DIRECTIONS], two[2]);
    auto one = channelSums(SignImage::draw({line(0, 0, 0, 100, 10)}, p), p);
    EXPECT_EQ(one[SignImage::DIRECTIONS], 0.0);
}
