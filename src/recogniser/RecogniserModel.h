#pragma once
// The sign classifier: a small convolutional network read from the
// recogniser block (int8 weights with a float scale per output channel,
// written by tools/recogniser/train.py) and run in plain C++.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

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

private:
    enum Kind : uint8_t { CONV3_POOL = 1, DENSE_RELU = 2, DENSE = 3 };
    struct Layer {
        Kind kind;
        int in, out, kernel;
        int stride;                  // row length of weights, padded
        std::vector<float> weights;  // dequantised, [out][stride] holding [in][k][k] or [in]
        std::vector<float> bias;
    };
    SignImage::Params mImage;
    float mMinConfidence = 0.5f;
    std::vector<Layer> mLayers;
};
