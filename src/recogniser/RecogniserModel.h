#pragma once
// The sign classifier: a small convolutional network read from the
// recogniser block (int8 weights with a float scale per output channel,
// written by tools/recogniser/train.py) and run in integers: each layer's
// input is quantised to 8 bits against its largest value in that sign, and
// tools/recogniser/train.py computes the same arithmetic for the golden file.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "recogniser/Int8Gemm.h"
#include "recogniser/SignImage.h"

class RecogniserModel {
public:
    static constexpr int NUM_CLASSES = 14;  // 0-9, minus, comma, point, not a sign
    static constexpr int CLASS_MINUS = 10;
    static constexpr int CLASS_COMMA = 11;
    static constexpr int CLASS_POINT = 12;
    static constexpr int CLASS_NOT_A_SIGN = 13;  // 0 from a block without that output
    using Probabilities = std::array<float, NUM_CLASSES>;

    // nullopt (with the reason in *error) for anything but a whole, intact block.
    static std::optional<RecogniserModel> load(std::span<const uint8_t> bytes, std::string* error = nullptr);

    const SignImage::Params& imageParams() const { return mImage; }
    // Below this share among the digits a sign counts as unreadable.
    float minConfidence() const { return mMinConfidence; }

    Probabilities classifyImage(const std::vector<float>& image) const;
    Probabilities classify(const SignStrokes& strokes) const;
    // Several signs at once: the dense layers read their weights once for
    // every few signs. A path other than the fastest is for tests.
    std::vector<Probabilities> classifyImages(const std::vector<std::vector<float>>& images,
                                              int8gemm::Path path = int8gemm::fastest()) const;
    std::vector<Probabilities> classifyAll(std::span<const SignStrokes> signs) const;

private:
    enum Kind : uint8_t { CONV3_POOL = 1, DENSE_RELU = 2, DENSE = 3, CONV3 = 4 };
    struct Layer {
        Kind kind;
        int in, out;
        int lanes;  // values per input position (channels, or the whole vector), padded to pairs
        int taps;   // 9 or 1
        std::vector<int16_t> packed;  // blocks of int8gemm::BLOCK outputs, as int8gemm reads them
        std::vector<float> scale, bias;
    };
    SignImage::Params mImage;
    float mMinConfidence = 0.5f;
    std::vector<Layer> mLayers;
};
