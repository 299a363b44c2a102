#pragma once
// Test helper: a minimal recogniser block.
#include <cstdint>
#include <vector>

namespace test_block {

// A minimal block in the format the training tool writes: one convolution
// layer, one hidden layer and the logits layer; all weights zero, so the
// logits are the last layer's biases.
class BlockWriter {
public:
    template <class T>
    void put(T v) {
        const auto* p = reinterpret_cast<const uint8_t*>(&v);
        bytes.insert(bytes.end(), p, p + sizeof v);
    }
    void layer(uint8_t kind, uint16_t in, uint16_t out, uint16_t k, float bias) {
        put(kind);
        put(in);
        put(out);
        put(k);
        for (int o = 0; o < out; ++o) put(scale);
        for (size_t i = 0; i < size_t(out) * in * k * k; ++i) put(int8_t(0));
        for (int o = 0; o < out; ++o) put(bias + o);
    }
    std::vector<uint8_t> finish() {
        uint32_t h = 2166136261u;
        for (uint8_t c : bytes) h = (h ^ c) * 16777619u;
        put(h);
        return bytes;
    }
    std::vector<uint8_t> bytes;
    float scale = 0.01f;
};

// convKind: 1 a convolution with pooling, 4 without.
inline std::vector<uint8_t> tinyBlock(uint16_t classes = 13, float scale = 0.01f, uint8_t convKind = 1) {
    BlockWriter w;
    w.scale = scale;
    w.bytes = {'I', 'N', 'K', 'R'};
    w.put(uint32_t(1));
    w.put(uint16_t(8));  // grid
    w.put(uint16_t(4));  // channels
    w.put(classes);
    w.put(uint16_t(3));  // layers
    w.put(1.0f);  // margin
    w.put(0.5f);
    w.put(2.0f);
    w.put(0.6f);
    const uint16_t side = convKind == 1 ? 4 : 8;
    w.layer(convKind, 4, 2, 3, 0.0f);  // 8x8 -> 4x4 with pooling
    w.layer(2, 2 * side * side, 5, 1, 0.0f);
    w.layer(3, 5, classes, 1, -6.0f);  // logits -6, -5, ..., 6
    return w.finish();
}

}  // namespace test_block
