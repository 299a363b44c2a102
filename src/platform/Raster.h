#pragma once
// Software rasterising: anti-aliased polygons (signed-area coverage), vector
// graphics, transformed bitmaps, and a RenderTarget that draws into a BitmapData.
#include <cmath>
#include <vector>

#include "platform/Display.h"

namespace pf {

using Polygon = std::vector<Point>;

// Outlines of one drawing command, in local coordinates, flattened so that the
// error stays below about a quarter pixel at the given device scale.
struct CommandOutlines {
    std::vector<Polygon> fill;    // nonzero winding
    std::vector<Polygon> stroke;  // nonzero winding, union of the stroke's pieces
};
CommandOutlines commandOutlines(const Graphics::Command& c, float deviceScale);
bool commandHit(const Graphics::Command& c, float x, float y);

uint32_t applyColorTransform(uint32_t argb, const ColorTransform& ct);

// Fills polygons (transformed by m) with a colour, source-over, anti-aliased.
void rasterPolygons(BitmapData& dst, const std::vector<Polygon>& polys, const Matrix& m, uint32_t rgb, float alpha);
void rasterGraphics(BitmapData& dst, const Graphics& g, const Matrix& m, float alpha, const ColorTransform& ct);
// Draws src through m (src pixel space to dst pixels), source-over.
void rasterBitmap(BitmapData& dst, const BitmapData& src, const Matrix& m, float alpha, const ColorTransform& ct,
                  bool smoothing);

class SoftwareTarget : public RenderTarget {
public:
    SoftwareTarget(BitmapData& dst, bool smoothing = true) : mDst(dst), mSmoothing(smoothing) {}
    void drawBitmap(const BitmapData& bmp, const Matrix& m, float alpha, const ColorTransform& ct,
                    bool smoothing) override {
        rasterBitmap(mDst, bmp, m, alpha, ct, smoothing && mSmoothing);
    }
    void drawGraphics(const Graphics& g, const Matrix& m, float alpha, const ColorTransform& ct) override {
        rasterGraphics(mDst, g, m, alpha, ct);
    }

private:
    BitmapData& mDst;
    bool mSmoothing;
};

// The device scale of a matrix: lengths of its two axis vectors.
inline float matrixScaleX(const Matrix& m) { return std::sqrt(m.a * m.a + m.b * m.b); }
inline float matrixScaleY(const Matrix& m) { return std::sqrt(m.c * m.c + m.d * m.d); }

// A picture drawn 1:1 and unrotated lands on whole pixels, so it stays crisp.
inline Matrix snapToPixels(Matrix m) {
    if (std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f && std::fabs(m.a - 1) < 1e-3f && std::fabs(m.d - 1) < 1e-3f) {
        m.a = m.d = 1;
        m.tx = std::round(m.tx);
        m.ty = std::round(m.ty);
    }
    return m;
}

void setLastPointerPosition(float x, float y);

}  // namespace pf
