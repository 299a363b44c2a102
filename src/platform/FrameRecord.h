#pragma once
// A frame as the list of its draws, so that two frames can be compared and only
// what changed drawn again. Each draw has a key naming what it draws and how
// (picture and its version, transform, alpha, colour transform) and the box of
// screen pixels it may touch.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Display.h"

namespace pf {

struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // x1, y1 exclusive
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    long long area() const { return empty() ? 0 : (long long)(x1 - x0) * (y1 - y0); }
    bool intersects(const PixelBox& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    PixelBox united(const PixelBox& o) const;
};

struct DrawOp {
    const BitmapData* bitmap = nullptr;  // one of the two
    const Graphics* graphics = nullptr;
    std::weak_ptr<void> life;  // the bitmap's, checked before it is drawn again
    Matrix m;
    float alpha = 1;
    ColorTransform ct;
    bool smoothing = false;
    uint64_t key = 0;
    uint64_t place = 0;    // bitmaps: the key without the version (where and how, not what)
    uint64_t version = 0;  // bitmaps: the version drawn
    PixelBox box;
};

// Records the draws of a frame instead of drawing them; draws wholly outside
// the screen are left out, as they change no pixel.
class FrameRecorder : public RenderTarget {
public:
    FrameRecorder(int screenWidth, int screenHeight) : mW(screenWidth), mH(screenHeight) {}
    void drawBitmap(const BitmapData& bmp, const Matrix& m, float alpha, const ColorTransform& ct,
                    bool smoothing) override;
    void drawGraphics(const Graphics& g, const Matrix& m, float alpha, const ColorTransform& ct) override;
    std::vector<DrawOp> ops;

private:
    int mW, mH;
};

// The areas to draw again to turn the picture of `before` into that of `after`:
// the boxes of draws that appear, vanish or change their place in the order.
// Empty when nothing changed; one box of the whole screen when that is cheaper.
std::vector<PixelBox> changedAreas(const std::vector<DrawOp>& before, const std::vector<DrawOp>& after,
                                   int screenWidth, int screenHeight);

}  // namespace pf
