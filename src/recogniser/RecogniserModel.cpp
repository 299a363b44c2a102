#include "recogniser/RecogniserModel.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

class Reader {
public:
    explicit Reader(std::span<const uint8_t> b) : mBytes(b) {}
    bool take(void* dst, size_t n) {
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

// Eight lanes in two halves of four; the sums run in the same order on every
// path, so the AVX2 version (chosen at run time where the processor has it)
// gives the same bits as the SSE2 or NEON one.
typedef float Lanes __attribute__((vector_size(16)));
typedef float Wide __attribute__((vector_size(32)));
constexpr int LANES = 4;

int paddedLength(int n) { return (n + 2 * LANES - 1) / (2 * LANES) * (2 * LANES); }

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define INKSUMS_WIDE_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define INKSUMS_WIDE_CLONES
#endif

// n a multiple of 2 * LANES.
INKSUMS_WIDE_CLONES float dot(const float* a, const float* b, int n) {
    Wide s = {0, 0, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < n; i += 2 * LANES) {
        Wide x, y;
        std::memcpy(&x, a + i, sizeof x);
        std::memcpy(&y, b + i, sizeof y);
        s += x * y;
    }
    const Lanes lo = {s[0], s[1], s[2], s[3]}, hi = {s[4], s[5], s[6], s[7]};
    const Lanes t = lo + hi;
    return (t[0] + t[1]) + (t[2] + t[3]);
}

uint32_t fnv1a(std::span<const uint8_t> b) {
    uint32_t h = 2166136261u;
    for (uint8_t c : b) h = (h ^ c) * 16777619u;
    return h;
}

bool fail(std::string* error, const char* why) {
    if (error) *error = why;
    return false;
}

}  // namespace

std::optional<RecogniserModel> RecogniserModel::load(std::span<const uint8_t> bytes, std::string* error) {
    RecogniserModel m;
    auto parse = [&]() -> bool {
        if (bytes.size() < 12) return fail(error, "block too short");
        uint32_t stored = 0;
        std::memcpy(&stored, bytes.data() + bytes.size() - 4, 4);
        if (fnv1a(bytes.first(bytes.size() - 4)) != stored) return fail(error, "checksum mismatch");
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
        if (!(margin >= 0 && margin < grid / 4.0f) || !(step > 0.05f && step <= 4) || !(ink > 0 && ink < 100) ||
            !(minConf >= 0 && minConf <= 1))
            return fail(error, "bad image parameters");
        m.mImage = {grid, channels, margin, step, ink};
        m.mMinConfidence = minConf;

        int side = grid, flow = channels;  // spatial side and channels (or vector length) so far
        bool flat = false;
        for (int i = 0; i < layers; ++i) {
            uint8_t kind = 0;
            uint16_t in = 0, out = 0, k = 0;
            if (!r.get(kind) || !r.get(in) || !r.get(out) || !r.get(k)) return fail(error, "truncated layer");
            if (out < 1 || out > 1024) return fail(error, "bad layer width");
            size_t count;
            if (kind == CONV3_POOL) {
                if (flat || k != 3 || in != flow || side < 2) return fail(error, "layer does not fit");
                count = size_t(out) * in * 9;
            } else if (kind == DENSE_RELU || kind == DENSE) {
                const int inputs = flat ? flow : flow * side * side;
                if (k != 1 || in != inputs) return fail(error, "layer does not fit");
                count = size_t(out) * in;
            } else {
                return fail(error, "unknown layer kind");
            }
            std::vector<float> scale(out);
            std::vector<int8_t> q(count);
            Layer L{static_cast<Kind>(kind), in, out, k, 0, {}, std::vector<float>(out)};
            if (!r.take(scale.data(), out * sizeof(float)) || !r.take(q.data(), count) ||
                !r.take(L.bias.data(), out * sizeof(float)))
                return fail(error, "truncated weights");
            for (int o = 0; o < out; ++o)
                if (!std::isfinite(scale[o]) || !std::isfinite(L.bias[o])) return fail(error, "non-finite weights");
            // Rows padded with zeros to whole vectors for dot().
            const size_t per = count / out;
            L.stride = paddedLength(static_cast<int>(per));
            L.weights.assign(size_t(out) * L.stride, 0.0f);
            for (size_t j = 0; j < count; ++j) L.weights[(j / per) * L.stride + j % per] = float(q[j]) * scale[j / per];
            if (kind == CONV3_POOL) {
                side /= 2;
                flow = out;
            } else {
                flat = true;
                flow = out;
            }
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

RecogniserModel::Probabilities RecogniserModel::classifyImage(const std::vector<float>& image) const {
    int side = mImage.grid;
    std::vector<float> x = image, y;
    x.resize(size_t(mImage.channels) * side * side, 0.0f);
    for (const Layer& L : mLayers) {
        if (L.kind == CONV3_POOL) {
            // 3x3 convolution with zero padding: each output is the dot product
            // of the channel's weights with the pixel's unfolded 3x3
            // neighbourhood (input channel x tap); then ReLU and 2x2 max pooling.
            const int pixels = side * side;
            const int taps = L.in * 9, stride = paddedLength(taps);
            std::vector<float> cols(size_t(pixels) * stride, 0.0f);
            for (int yy = 0; yy < side; ++yy)
                for (int xx = 0; xx < side; ++xx) {
                    float* col = cols.data() + size_t(yy * side + xx) * stride;
                    for (int c = 0; c < L.in; ++c) {
                        const float* src = x.data() + size_t(c) * pixels;
                        for (int ky = 0; ky < 3; ++ky) {
                            const int sy = yy + ky - 1;
                            for (int kx = 0; kx < 3; ++kx) {
                                const int sx = xx + kx - 1;
                                if (sy >= 0 && sy < side && sx >= 0 && sx < side) col[c * 9 + ky * 3 + kx] = src[sy * side + sx];
                            }
                        }
                    }
                }
            std::vector<float> conv(size_t(L.out) * pixels);
            for (int o = 0; o < L.out; ++o) {
                const float* w = L.weights.data() + size_t(o) * L.stride;
                float* dst = conv.data() + size_t(o) * pixels;
                for (int i = 0; i < pixels; ++i) dst[i] = L.bias[o] + dot(w, cols.data() + size_t(i) * stride, stride);
            }
            const int half = side / 2;
            y.assign(size_t(L.out) * half * half, 0.0f);
            for (int o = 0; o < L.out; ++o)
                for (int yy = 0; yy < half; ++yy)
                    for (int xx = 0; xx < half; ++xx) {
                        const float* s = conv.data() + size_t(o) * side * side + (2 * yy) * side + 2 * xx;
                        const float v = std::max({s[0], s[1], s[side], s[side + 1]});
                        y[(size_t(o) * half + yy) * half + xx] = std::max(v, 0.0f);
                    }
            side = half;
        } else {
            y.assign(L.out, 0.0f);
            x.resize(paddedLength(L.in), 0.0f);
            for (int o = 0; o < L.out; ++o) {
                const float acc = L.bias[o] + dot(L.weights.data() + size_t(o) * L.stride, x.data(), L.stride);
                y[o] = (L.kind == DENSE_RELU) ? std::max(acc, 0.0f) : acc;
            }
        }
        x.swap(y);
    }
    Probabilities p{};
    const int classes = std::min<int>(NUM_CLASSES, static_cast<int>(x.size()));
    const float top = *std::max_element(x.begin(), x.begin() + classes);
    float sum = 0;
    for (int i = 0; i < classes; ++i) sum += (p[i] = std::exp(x[i] - top));
    for (float& v : p) v /= sum;
    return p;
}

RecogniserModel::Probabilities RecogniserModel::classify(const SignStrokes& strokes) const {
    return classifyImage(SignImage::draw(strokes, mImage));
}
