/*
 * Unpacks and packs whole byte buffers in memory with liblzma and zlib. Both decoders start with
 * an output buffer of four times the input, at least 4096 bytes, double it when the library has
 * filled it, stop at a fixed cap, and trim it at the end to what was produced. They hand back a
 * result only when the library reports the end of the stream. Nothing is kept between calls.
 */
#include "platform/Compression.h"

#include <lzma.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace pf {

namespace {
constexpr uint64_t kMemLimit = 512ull << 20;      // decoder memory; garbage headers can ask for much more
constexpr size_t kMaxOutput = size_t(1) << 30;    // refuses decompression bombs
constexpr uint8_t kXzMagic[6] = {0xFD, '7', 'z', 'X', 'Z', 0x00};
}  // namespace

std::optional<std::vector<uint8_t>> decompressLzma(std::span<const uint8_t> in) {
    if (in.empty()) return std::nullopt;
    // Only .xz has a signature to test for. Input without it is tried as .lzma, and a wrong guess
    // ends as a decoder error.
    const bool xz = in.size() >= sizeof kXzMagic && std::memcmp(in.data(), kXzMagic, sizeof kXzMagic) == 0;
    lzma_stream strm = LZMA_STREAM_INIT;
    lzma_ret ret = xz ? lzma_stream_decoder(&strm, kMemLimit, LZMA_CONCATENATED)
                      : lzma_alone_decoder(&strm, kMemLimit);
    if (ret != LZMA_OK) return std::nullopt;

    std::vector<uint8_t> out(std::max<size_t>(in.size() * 4, 4096));
    strm.next_in = in.data();
    strm.avail_in = in.size();
    strm.next_out = out.data();
    strm.avail_out = out.size();
    lzma_action action = LZMA_RUN;
    for (;;) {
        // With LZMA_CONCATENATED the end is reported only after LZMA_FINISH has said that no
        // further stream follows.
        if (strm.avail_in == 0) action = LZMA_FINISH;
        ret = lzma_code(&strm, action);
        if (ret == LZMA_STREAM_END) break;
        if (ret != LZMA_OK) {
            lzma_end(&strm);
            return std::nullopt;  // truncated, corrupt or unsupported
        }
        if (strm.avail_out == 0) {
            size_t used = out.size();
            if (used >= kMaxOutput) {
                lzma_end(&strm);
                return std::nullopt;
            }
            out.resize(std::min(used * 2, kMaxOutput));
            // The resize may have moved the buffer, so the decoder is pointed again at the first
            // unused byte.
            strm.next_out = out.data() + used;
            strm.avail_out = out.size() - used;
        }
    }
    const size_t produced = size_t(strm.total_out);
    lzma_end(&strm);
    out.resize(produced);
    return out;
}

std::vector<uint8_t> compressXz(std::span<const uint8_t> in, int preset) {
    if (preset < 0) preset = 0;
    if (preset > 9) preset = 9;
    // Sized for the worst case, so one call is enough; pos ends as the real length. A failed
    // encode gives an empty vector.
    std::vector<uint8_t> out(lzma_stream_buffer_bound(in.size()));
    size_t pos = 0;
    if (lzma_easy_buffer_encode(uint32_t(preset), LZMA_CHECK_CRC64, nullptr, in.data(), in.size(), out.data(), &pos,
                                out.size()) != LZMA_OK)
        return {};
    out.resize(pos);
    return out;
}

std::optional<std::vector<uint8_t>> decompressZlib(std::span<const uint8_t> in) {
    if (in.empty()) return std::nullopt;
    z_stream strm{};
    // 15 + 32: zlib or gzip header, detected.
    if (inflateInit2(&strm, 15 + 32) != Z_OK) return std::nullopt;
    std::vector<uint8_t> out(std::max<size_t>(in.size() * 4, 4096));
    strm.next_in = const_cast<Bytef*>(in.data());
    size_t inLeft = in.size();
    size_t produced = 0;
    int ret = Z_OK;
    for (;;) {
        // zlib counts in uInt, so long buffers are fed in pieces of at most 1 GiB. inflate moves
        // next_in forward by itself.
        const uInt chunkIn = uInt(std::min<size_t>(inLeft, 1u << 30));
        strm.avail_in = chunkIn;
        if (produced == out.size()) {
            if (out.size() >= kMaxOutput) break;
            out.resize(std::min(out.size() * 2, kMaxOutput));
        }
        const uInt chunkOut = uInt(std::min<size_t>(out.size() - produced, 1u << 30));
        strm.next_out = out.data() + produced;
        strm.avail_out = chunkOut;
        ret = inflate(&strm, Z_NO_FLUSH);
        inLeft -= chunkIn - strm.avail_in;
        produced += chunkOut - strm.avail_out;
        if (ret == Z_STREAM_END) break;
        if (ret != Z_OK && ret != Z_BUF_ERROR) break;
        // No progress possible: input ended before the stream did.
        if (ret == Z_BUF_ERROR && strm.avail_out != 0) break;
        if (inLeft == 0 && strm.avail_out != 0) {
            // Turns an Z_OK on a cut-off stream into a failure for the test below.
            ret = Z_BUF_ERROR;
            break;
        }
    }
    inflateEnd(&strm);
    if (ret != Z_STREAM_END) return std::nullopt;
    out.resize(produced);
    return out;
}

}  // namespace pf
