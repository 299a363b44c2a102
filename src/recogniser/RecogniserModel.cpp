/*
 * Turns a byte block into a layered network and runs drawn signs through it to class
 * probabilities. Loading checks the block's checksum, header and each layer's fit with the one
 * before, then reorders the weights into the layout that the integer kernels read. Classification
 * relies on those checks and does not repeat them: it walks the layers in stored order, quantising
 * a sign's activations, multiplying in tiles of four inputs and scaling the sums back to floats,
 * which become the next layer's input. A softmax ends the run. The entry points for strokes draw
 * images first, and all of them end in classifyImages.
 */
#include "recogniser/RecogniserModel.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// A forward-only cursor over the block. It does not own the bytes, so they must outlive it, and a
// failed read leaves both the position and the destination as they were.
class Reader {
public:
    explicit Reader(std::span<const uint8_t> b) : mBytes(b) {}
    bool take(void* dst, size_t n) {
        // Comparing with what remains, not with mPos + n, avoids overflow for a large n; the
        // subtraction cannot wrap because mPos never passes the end.
        if (mBytes.size() - mPos < n) return false;
        std::memcpy(dst, mBytes.data() + mPos, n);
        mPos += n;
        return true;
    }
    template <class T>
    bool get(T& v) {
        return take(&v, sizeof v);  // the block is little-endian, as are our targets
    }
    size_t pos() const { return mPos; }

private:
    std::span<const uint8_t> mBytes;
    size_t mPos = 0;
};

// A layer's input of one sign is quantised to 0..255 against its largest
// value; the training tool reproduces this arithmetic.
struct Quantiser {
    // Both stay 0 for an input without a positive value: everything then quantises to 0 and the
    // layer yields its biases alone, with no division by zero. With a largest value of 5.1, scale
    // is 0.02 and inverse 50, so 1.02 becomes 51 and stands for 51 * 0.02.
    float scale = 0, inverse = 0;
    explicit Quantiser(const std::vector<float>& x) {
        const float top = int8gemm::largest(x.data(), x.size());
        if (top > 0) {
            scale = top / 255.0f;
            inverse = 255.0f / top;
        }
    }
    void operator()(const float* src, int n, int16_t* dst) const { int8gemm::quantise(src, n, inverse, dst); }
};

// FNV-1a in 32 bits: the xor comes before the multiplication, and the product wraps by unsigned
// arithmetic. Swapping the two steps would give another checksum and reject existing blocks.
uint32_t fnv1a(std::span<const uint8_t> b) {
    uint32_t h = 2166136261u;
    for (uint8_t c : b) h = (h ^ c) * 16777619u;
    return h;
}

// Returns false so that a check can record its reason and leave in one statement; error may be
// null.
bool fail(std::string* error, const char* why) {
    if (error) *error = why;
    return false;
}

}  // namespace

std::optional<RecogniserModel> RecogniserModel::load(std::span<const uint8_t> bytes, std::string* error) {
    RecogniserModel m;
    // All checks sit in one lambda so that any failure drops the half-filled model at a single
    // place below.
    auto parse = [&]() -> bool {
        // Must come first: the checksum lines subtract 4 from the size, which would wrap for a
        // shorter block.
        if (bytes.size() < 12) return fail(error, "block too short");
        uint32_t stored = 0;
        std::memcpy(&stored, bytes.data() + bytes.size() - 4, 4);
        if (fnv1a(bytes.first(bytes.size() - 4)) != stored) return fail(error, "checksum mismatch");
        // The reader gets the block without its last four bytes, so no weight can be read out of
        // the checksum.
        Reader r(bytes.first(bytes.size() - 4));
        char magic[4];
        uint32_t version = 0;
        uint16_t grid = 0, channels = 0, classes = 0, layers = 0;
        float margin = 0, step = 0, ink = 0, minConf = 0;
        if (!r.take(magic, 4) || std::memcmp(magic, "INKR", 4) != 0) return fail(error, "not a recogniser block");
        if (!r.get(version) || version != 1) return fail(error, "unknown block version");
        if (!r.get(grid) || !r.get(channels) || !r.get(classes) || !r.get(layers)) return fail(error, "truncated header");
        if (!r.get(margin) || !r.get(step) || !r.get(ink) || !r.get(minConf)) return fail(error, "truncated header");
        if (grid < 8 || grid > 64 || !(channels <= 4 || channels == SignImage::DIRECTED_CHANNELS) || channels < 1 ||
            classes < NUM_CLASSES - 1 || classes > NUM_CLASSES || layers < 1 || layers > 12)
            return fail(error, "unsupported shape");
        // The conditions are written as negated ranges because a NaN fails every comparison and is
        // thereby rejected; margin < 0 || margin >= grid / 4 would let it through.
        if (!(margin >= 0 && margin < grid / 4.0f) || !(step > 0.05f && step <= 4) || !(ink > 0 && ink < 100) ||
            !(minConf >= 0 && minConf <= 1))
            return fail(error, "bad image parameters");
        m.mImage = {grid, channels, margin, step, ink};
        m.mMinConfidence = minConf;

        // These follow the shape that inference will have at the same layer, so each layer can be
        // checked against its predecessor. A grid of 28 goes to 14, 7 and then 3 through three
        // pooling layers.
        int side = grid, flow = channels;  // spatial side and channels (or vector length) so far
        bool flat = false;
        for (int i = 0; i < layers; ++i) {
            uint8_t kind = 0;
            uint16_t in = 0, out = 0, k = 0;
            if (!r.get(kind) || !r.get(in) || !r.get(out) || !r.get(k)) return fail(error, "truncated layer");
            if (out < 1 || out > 1024) return fail(error, "bad layer width");
            size_t count;
            const bool conv = kind == CONV3_POOL || kind == CONV3;
            if (conv) {
                // A convolution cannot follow a dense layer, since the spatial layout is gone by
                // then, and pooling needs at least one whole 2x2 window.
                if (flat || k != 3 || in != flow || (kind == CONV3_POOL && side < 2)) return fail(error, "layer does not fit");
                count = size_t(out) * in * 9;
            } else if (kind == DENSE_RELU || kind == DENSE) {
                // The first dense layer takes all pixels of all channels: 32 channels on a 4x4
                // side need in to be 512. Later ones take the previous vector.
                const int inputs = flat ? flow : flow * side * side;
                if (k != 1 || in != inputs) return fail(error, "layer does not fit");
                count = size_t(out) * in;
            } else {
                return fail(error, "unknown layer kind");
            }
            std::vector<int8_t> q(count);
            // An odd input count is rounded up to whole pairs, 5 to 6 for example; the spare lane
            // keeps weight 0.
            Layer L{static_cast<Kind>(kind), in, out, (in + 1) & ~1, conv ? 9 : 1, {},
                    std::vector<float>(out), std::vector<float>(out)};
            // The block stores a layer as scales, then weights, then biases, so the order of these
            // reads is part of the format.
            if (!r.take(L.scale.data(), out * sizeof(float)) || !r.take(q.data(), count) ||
                !r.take(L.bias.data(), out * sizeof(float)))
                return fail(error, "truncated weights");
            for (int o = 0; o < out; ++o)
                if (!std::isfinite(L.scale[o]) || !std::isfinite(L.bias[o])) return fail(error, "non-finite weights");
            // Pooling on the integer sums needs the scaling to be increasing.
            for (int o = 0; o < out; ++o)
                if (!(L.scale[o] > 0)) return fail(error, "weight scale not positive");
            // Activations run pixel by pixel with their channels together, so a
            // dense layer after a spatial one reads its inputs in that order.
            const int spatial = flat ? 1 : side * side, channelsIn = flat ? in : flow;
            // Maps a lane to its place in the stored order, which for a dense layer holds channel
            // after channel. With 2 channels of 4 pixels, lane 5 is channel 1 of pixel 2, stored
            // at 1 * 4 + 2 = 6. After a dense layer spatial is 1 and the lane is the index itself.
            auto weight = [&](int o, int tap, int lane) -> int16_t {
                if (lane >= in) return 0;
                if (conv) return q[(size_t(o) * in + lane) * 9 + tap];
                return q[size_t(o) * in + size_t(lane % channelsIn) * spatial + lane / channelsIn];
            };
            const int pairs = L.lanes / 2, stride = int8gemm::pairStride();
            const int blocks = (out + int8gemm::BLOCK - 1) / int8gemm::BLOCK;
            // Zero filling covers the unused outputs of the last block and the spare lane of an
            // odd input count.
            L.packed.assign(size_t(blocks) * L.taps * pairs * stride, 0);
            // With 9 taps and 2 pairs, output 25, tap 2, lane 3 lands at ((1 * 9 + 2) * 2 + 1) *
            // 48 + 1 * 2 + 1 = 1107: block 1, second output, second value of its pair.
            for (int o = 0; o < out; ++o)
                for (int t = 0; t < L.taps; ++t)
                    for (int lane = 0; lane < in; ++lane)
                        L.packed[((size_t(o / int8gemm::BLOCK) * L.taps + t) * pairs + lane / 2) * stride +
                                 (o % int8gemm::BLOCK) * 2 + lane % 2] = weight(o, t, lane);
            L.bias.resize(size_t(blocks) * int8gemm::BLOCK, 0.0f);  // whole blocks for the convolution kernels
            // Rounds down, as the pooled output side does in classifyImages; the two must agree or
            // the next dense layer would be checked against the wrong size.
            if (kind == CONV3_POOL) side /= 2;
            flat = !conv;
            flow = out;
            // Together with the next check this leaves exactly one layer without ReLU, at the end,
            // whose width is the class count in the header.
            if (kind == DENSE && i + 1 != layers) return fail(error, "logits layer must be last");
            if (i + 1 == layers && (kind != DENSE || out != classes)) return fail(error, "last layer must give the classes");
            m.mLayers.push_back(std::move(L));
        }
        if (r.pos() != bytes.size() - 4) return fail(error, "trailing bytes");
        return true;
    };
    if (!parse()) return std::nullopt;
    return m;
}

std::vector<RecogniserModel::Probabilities> RecogniserModel::classifyImages(const std::vector<std::vector<float>>& images,
                                                                        int8gemm::Path path) const {
    using int8gemm::BLOCK;
    using int8gemm::INPUTS;
    const size_t n = images.size();
    // Each sign's activations, pixel by pixel with the channels together.
    int side = mImage.grid, channels = mImage.channels;
    std::vector<std::vector<float>> act(n);
    for (size_t b = 0; b < n; ++b) {
        // Images arrive channel after channel and are interleaved here. A short image is filled up
        // with zeros, and values beyond the expected size are ignored.
        act[b].assign(size_t(channels) * side * side, 0.0f);
        const size_t have = std::min(images[b].size(), act[b].size()), pixels = size_t(side) * side;
        for (size_t c = 0; c * pixels < have; ++c)
            for (size_t p = 0; p < pixels && c * pixels + p < have; ++p) act[b][p * channels + c] = images[b][c * pixels + p];
    }
    std::vector<int16_t> q;
    std::vector<float> next, comb;
    int32_t sums[INPUTS * BLOCK];
    for (const Layer& L : mLayers) {
        const int pairs = L.lanes / 2, blocks = (L.out + BLOCK - 1) / BLOCK;
        const size_t blockSize = size_t(L.taps) * pairs * int8gemm::pairStride();
        int8gemm::Tile tile{nullptr, L.taps, pairs, nullptr, {}};
        if (L.kind == CONV3_POOL || L.kind == CONV3) {
            // 3x3 convolution over a zero border, then ReLU. With pooling a tile
            // is one 2x2 window, the max taken on the sums (the scaling after is
            // increasing), and an odd last row or column is never read; without,
            // a tile is four pixels in reading order.
            const bool pooled = L.kind == CONV3_POOL;
            const int wide = side + 2, outSide = pooled ? side / 2 : side;
            const size_t pixels = size_t(side) * side;
            int offsets[9];
            // Tap 4 is the pixel itself. With side 28 and 2 lanes, wide is 30, so tap 0 reads 62
            // values before it and tap 8 reads 62 after; the border keeps both inside the buffer.
            for (int t = 0; t < 9; ++t) offsets[t] = ((t / 3 - 1) * wide + (t % 3 - 1)) * L.lanes;
            tile.tapOffsets = offsets;
            // Skips the border: pixel 29 of a 28-wide image is row 1, column 1, and sits at (2 *
            // 30 + 2) * lanes. Pointers from here hold only until q is assigned again, so they are
            // taken anew for each sign.
            auto at = [&](size_t pixel) { return q.data() + size_t((pixel / side + 1) * wide + pixel % side + 1) * L.lanes; };
            for (size_t b = 0; b < n; ++b) {
                // Each sign has its own range, so its result does not depend on the others in the
                // batch.
                const Quantiser quant(act[b]);
                q.assign(size_t(wide) * wide * L.lanes, 0);
                const float* src = act[b].data();
                for (size_t p = 0; p < pixels; ++p, src += channels) quant(src, channels, at(p));
                comb.assign(size_t(blocks) * BLOCK, 0.0f);
                // One factor undoes both quantisations, that of the activations and that of the
                // weights. It is padded to whole blocks, as the kernels expect BLOCK values.
                for (int o = 0; o < L.out; ++o) comb[o] = quant.scale * L.scale[o];
                // Computes one weight block for the current tile inputs. With 32 outputs the two
                // blocks write 24 and 8 values; count keeps the second from running into the next
                // pixel's outputs.
                auto run = [&](float* dst, int blk) {
                    tile.weights = L.packed.data() + blk * blockSize;
                    const int count = std::min(BLOCK, L.out - blk * BLOCK);
                    if (pooled)
                        int8gemm::multiplyPooled(path, tile, comb.data() + blk * BLOCK, L.bias.data() + blk * BLOCK, count,
                                                 dst + blk * BLOCK);
                    else
                        int8gemm::multiplyRelu(path, tile, comb.data() + blk * BLOCK, L.bias.data() + blk * BLOCK, count,
                                               dst + blk * BLOCK, L.out);
                };
                if (pooled) {
                    next.assign(size_t(outSide) * outSide * L.out, 0.0f);
                    for (int yy = 0; yy < outSide; ++yy)
                        for (int xx = 0; xx < outSide; ++xx) {
                            // The inputs are the window's pixels row by row: for yy = 1, xx = 2
                            // and side 28 they are 60, 61, 88 and 89.
                            for (int i = 0; i < INPUTS; ++i) tile.inputs[i] = at(size_t(2 * yy + i / 2) * side + 2 * xx + i % 2);
                            for (int blk = 0; blk < blocks; ++blk) run(next.data() + size_t(yy * outSide + xx) * L.out, blk);
                        }
                } else {
                    // Room for a whole last tile; its places past the image repeat the first pixel, then go.
                    next.assign((pixels + INPUTS) * L.out, 0.0f);
                    // With side 7 there are 49 pixels; the last tile starts at 48 and writes
                    // places 48 to 51, within the room for 53.
                    for (size_t p0 = 0; p0 < pixels; p0 += INPUTS) {
                        for (size_t i = 0; i < INPUTS; ++i) tile.inputs[i] = at(p0 + i < pixels ? p0 + i : 0);
                        for (int blk = 0; blk < blocks; ++blk) run(next.data() + p0 * L.out, blk);
                    }
                    next.resize(pixels * L.out);
                }
                act[b].swap(next);
            }
            // Changed only after the whole batch, since each sign's pass through this layer still
            // needs the old side.
            side = outSide;
        } else {
            // The signs side by side, a few to a tile; the rest of a tile reads zeros.
            const int offset = 0;
            tile.tapOffsets = &offset;
            std::vector<Quantiser> quants;
            // One row per sign and a last row left at zero for the unfilled inputs of a tile.
            q.assign((n + 1) * L.lanes, 0);
            for (size_t b = 0; b < n; ++b) {
                quants.emplace_back(act[b]);
                quants[b](act[b].data(), static_cast<int>(act[b].size()), q.data() + b * L.lanes);
            }
            const int16_t* zeros = q.data() + n * L.lanes;
            for (size_t b0 = 0; b0 < n; b0 += INPUTS) {
                const size_t count = std::min<size_t>(INPUTS, n - b0);
                for (size_t i = 0; i < INPUTS; ++i) tile.inputs[i] = i < count ? q.data() + (b0 + i) * L.lanes : zeros;
                // The outputs replace the layer's inputs in place. This works because all signs
                // were quantised into q, and their scales kept in quants, before the first tile.
                for (size_t i = 0; i < count; ++i) act[b0 + i].assign(L.out, 0.0f);
                for (int blk = 0; blk < blocks; ++blk) {
                    tile.weights = L.packed.data() + blk * blockSize;
                    int8gemm::multiply(path, tile, sums);
                    for (size_t i = 0; i < count; ++i)
                        for (int o = blk * BLOCK; o < std::min(L.out, (blk + 1) * BLOCK); ++o) {
                            // The sums are indexed within the block: for input 2 and output 30, in
                            // block 1, the place is 2 * 24 + 6 = 54.
                            const float v = float(sums[i * BLOCK + o - blk * BLOCK]) * (quants[b0 + i].scale * L.scale[o]) + L.bias[o];
                            // The last layer keeps its negative values, which the softmax needs.
                            act[b0 + i][o] = (L.kind == DENSE_RELU) ? std::max(v, 0.0f) : v;
                        }
                }
            }
            side = 1;
        }
        channels = L.out;
    }
    std::vector<Probabilities> out(n);
    for (size_t b = 0; b < n; ++b) {
        const std::vector<float>& x = act[b];
        Probabilities& p = out[b];
        // A block with 13 classes leaves the last probability at the 0 it was initialised with.
        const int classes = std::min<int>(NUM_CLASSES, static_cast<int>(x.size()));
        // Subtracting the largest value makes the biggest term exp(0) = 1, so the exponentials
        // cannot overflow and the sum is at least 1. Values of 2 and 0 alone would give about 0.88
        // and 0.12.
        const float top = *std::max_element(x.begin(), x.begin() + classes);
        float sum = 0;
        for (int i = 0; i < classes; ++i) sum += (p[i] = std::exp(x[i] - top));
        for (float& v : p) v /= sum;
    }
    return out;
}

RecogniserModel::Probabilities RecogniserModel::classifyImage(const std::vector<float>& image) const {
    return classifyImages({image})[0];
}

RecogniserModel::Probabilities RecogniserModel::classify(const SignStrokes& strokes) const {
    return classifyImage(SignImage::draw(strokes, mImage));
}

// Results come back in the order of the signs, and an empty span gives an empty vector.
std::vector<RecogniserModel::Probabilities> RecogniserModel::classifyAll(std::span<const SignStrokes> signs) const {
    std::vector<std::vector<float>> images;
    images.reserve(signs.size());
    for (const SignStrokes& s : signs) images.push_back(SignImage::draw(s, mImage));
    return classifyImages(images);
}
