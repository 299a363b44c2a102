#pragma once
// The classifier's input: one sign's strokes scaled into a small square
// (aspect ratio kept, centred) and drawn as ink in channels by stroke
// orientation (four: 0, 45, 90, 135 degrees) or, for nine channels, by pen
// direction (eight: 0, 45, ..., 315 degrees, y down) plus one for the pen-up
// jumps between strokes. tools/recogniser/inkprep.py draws the same image for
// training.
#include <vector>

struct SignPoint {
    double x = 0, y = 0;
    bool operator==(const SignPoint&) const = default;
};
using SignStroke = std::vector<SignPoint>;
using SignStrokes = std::vector<SignStroke>;

class SignImage {
public:
    static constexpr int DIRECTIONS = 8;
    static constexpr int DIRECTED_CHANNELS = DIRECTIONS + 1;
    static constexpr double PEN_UP = 0.5;  // ink of a pen-up jump, relative to a stroke
    struct Params {
        int grid = 28;        // side in pixels
        int channels = 4;     // 4 orientations, or 8 directions and the pen-up jumps
        double margin = 2.0;  // empty border in pixels
        double step = 0.5;    // splat spacing along a segment, pixels
        double ink = 2.0;     // ink per pixel of stroke length
    };

    // channels x grid x grid values in [0, 1], channel-major; all zero when
    // there are no points. gain scales the ink before clipping.
    static std::vector<float> draw(const SignStrokes& strokes, const Params& params, double gain = 1.0);
};
