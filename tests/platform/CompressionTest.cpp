/*
 * Compresses sample data and checks that unpacking gives back the same bytes, for xz, the older
 * .lzma format and zlib. The .lzma and zlib streams are made here with the libraries themselves,
 * while xz comes from the platform code. Cut, altered or foreign input must give nullopt and not
 * the part that could be decoded, so callers can tell a failure from empty data.
 */
#include "platform/Compression.h"

#include <gtest/gtest.h>
#include <lzma.h>
#include <zlib.h>

#include <random>

using namespace pf;

namespace {
std::vector<uint8_t> sample(size_t n) {
    std::vector<uint8_t> v(n);
    std::mt19937 rng(7);
    // In each 97 bytes the first 60 repeat the letters a to g and the other 37 are random, so the
    // data holds parts that pack well and parts that do not. The fixed seed makes it the same on
    // each run.
    for (size_t i = 0; i < n; ++i) v[i] = uint8_t(i % 97 < 60 ? 'a' + i % 7 : rng());
    return v;
}

std::vector<uint8_t> lzmaAlone(const std::vector<uint8_t>& in) {
    lzma_options_lzma opt;
    lzma_lzma_preset(&opt, 6);
    lzma_stream s = LZMA_STREAM_INIT;
    EXPECT_EQ(lzma_alone_encoder(&s, &opt), LZMA_OK);
    // The extra 1024 bytes leave room for the header and end marker when the input is empty. One
    // call must finish the stream, as no more output space is offered.
    std::vector<uint8_t> out(in.size() * 2 + 1024);
    s.next_in = in.data();
    s.avail_in = in.size();
    s.next_out = out.data();
    s.avail_out = out.size();
    EXPECT_EQ(lzma_code(&s, LZMA_FINISH), LZMA_STREAM_END);
    out.resize(s.total_out);
    lzma_end(&s);
    return out;
}

std::vector<uint8_t> zlibCompress(const std::vector<uint8_t>& in) {
    // compressBound gives the worst case, and compress2 then sets len to the size really used.
    uLongf len = compressBound(uLong(in.size()));
    std::vector<uint8_t> out(len);
    EXPECT_EQ(compress2(out.data(), &len, in.data(), uLong(in.size()), 9), Z_OK);
    out.resize(len);
    return out;
}
}  // namespace

TEST(Compression, XzAndLzmaAloneRoundTrip) {
    for (size_t n : {size_t(0), size_t(1), size_t(1000), size_t(300000)}) {
        auto data = sample(n);
        auto xz = compressXz(data, 6);
        ASSERT_FALSE(xz.empty());
        EXPECT_EQ(decompressLzma(xz), data) << "xz, " << n << " bytes";
        EXPECT_EQ(decompressLzma(lzmaAlone(data)), data) << "lzma, " << n << " bytes";
    }
}

TEST(Compression, TruncatedOrDamagedLzmaGivesNothing) {
    auto data = sample(200000);
    auto xz = compressXz(data);
    auto alone = lzmaAlone(data);
    for (const auto* stream : {&xz, &alone}) {
        // The header of a .lzma stream is 13 bytes, so that cut leaves a whole header with no data
        // after it.
        for (size_t cut : {size_t(1), size_t(5), size_t(13), stream->size() / 2, stream->size() - 1}) {
            std::vector<uint8_t> truncated(stream->begin(), stream->begin() + cut);
            EXPECT_EQ(decompressLzma(truncated), std::nullopt) << "cut at " << cut;
        }
        std::vector<uint8_t> flipped = *stream;
        flipped[flipped.size() / 2] ^= 0x55;
        EXPECT_EQ(decompressLzma(flipped), std::nullopt);
    }
    EXPECT_EQ(decompressLzma({}), std::nullopt);
    std::vector<uint8_t> garbage(4096);
    std::mt19937 rng(3);
    for (auto& b : garbage) b = uint8_t(rng());
    EXPECT_EQ(decompressLzma(garbage), std::nullopt);
    std::vector<uint8_t> text = {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!', '!'};
    EXPECT_EQ(decompressLzma(text), std::nullopt);
}

TEST(Compression, ZlibRoundTripAndFailures) {
    auto data = sample(100000);
    auto z = zlibCompress(data);
    EXPECT_EQ(decompressZlib(z), data);
    // Packed empty data is a valid stream and gives an empty vector, while no input at all gives
    // nullopt further down.
    EXPECT_EQ(decompressZlib(zlibCompress({})), std::vector<uint8_t>{});
    for (size_t cut : {size_t(1), size_t(2), z.size() / 2, z.size() - 1}) {
        std::vector<uint8_t> truncated(z.begin(), z.begin() + cut);
        EXPECT_EQ(decompressZlib(truncated), std::nullopt) << "cut at " << cut;
    }
    std::vector<uint8_t> flipped = z;
    flipped[z.size() / 2] ^= 0x55;
    EXPECT_EQ(decompressZlib(flipped), std::nullopt);
    EXPECT_EQ(decompressZlib({}), std::nullopt);
    std::vector<uint8_t> garbage(1000, 0xAB);
    EXPECT_EQ(decompressZlib(garbage), std::nullopt);
}
