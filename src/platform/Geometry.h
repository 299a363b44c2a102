/*
 * Does the arithmetic that places and colours a draw. Points go through a Matrix, rectangles
 * become the upright box around their mapped corners, and a ColorTransform scales and shifts
 * channels. Both transforms compose the same way, with the right-hand or inner operand taking
 * effect first. Their defaults are identities, while a default Rectangle is empty. Colour results
 * are not clamped here.
 */
#pragma once
// Small value types shared by the display tree.
#include <algorithm>
#include <cmath>

namespace pf {

struct Point {
    float x = 0, y = 0;
};

struct Rectangle {
    float x = 0, y = 0, width = 0, height = 0;
    float left() const { return x; }
    float top() const { return y; }
    float right() const { return x + width; }
    float bottom() const { return y + height; }
    bool isEmpty() const { return width <= 0 || height <= 0; }
    // Right and bottom edges are outside, so a point on the edge shared by two adjoining
    // rectangles belongs to one of them.
    bool contains(float px, float py) const { return px >= x && px < x + width && py >= y && py < y + height; }
    Rectangle united(const Rectangle& o) const {
        // An empty rectangle adds nothing, not even its position; otherwise a default one would
        // stretch the union to the origin.
        if (isEmpty()) return o;
        if (o.isEmpty()) return *this;
        float l = std::min(x, o.x), t = std::min(y, o.y);
        float r = std::max(right(), o.right()), b = std::max(bottom(), o.bottom());
        return {l, t, r - l, b - t};
    }
};

// Affine 2D matrix: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Matrix {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this * o: apply o first, then this.
    Matrix operator*(const Matrix& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Matrix inverted() const {
        float det = a * d - b * c;
        // A matrix that flattens the plane has no inverse; the identity comes back, which the
        // caller cannot tell from a real result.
        if (det == 0) return {};
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        // Undoes the translation in inverted coordinates: scale 2 with tx 10 gives scale 0.5 with
        // tx -5, so 14 goes back to 2.
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    static Matrix translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static Matrix scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Matrix rotationDegrees(float deg) {
        float r = deg * 3.14159265358979f / 180.f, cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }
    Rectangle transformRect(const Rectangle& r) const {
        Point p[4] = {apply({r.x, r.y}), apply({r.right(), r.y}), apply({r.x, r.bottom()}), apply({r.right(), r.bottom()})};
        float l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
        // Rotation can make any corner the extreme one: a 10 by 2 box at the origin turned 90
        // degrees spans x -2..0, y 0..10.
        for (auto& q : p) { l = std::min(l, q.x); t = std::min(t, q.y); rr = std::max(rr, q.x); bb = std::max(bb, q.y); }
        return {l, t, rr - l, bb - t};
    }
};

// Colour transform: channel' = channel * multiplier + offset (offsets in 0..255).
struct ColorTransform {
    float redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
    float redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;
    // Sets the offsets so that every pixel becomes this RGB colour (multipliers 0).
    void setColor(unsigned rgb) {
        // Alpha is left alone, so the picture keeps its shape; 0xFF8000 gives offsets 255, 128, 0.
        redMultiplier = greenMultiplier = blueMultiplier = 0;
        redOffset = float((rgb >> 16) & 0xFF); greenOffset = float((rgb >> 8) & 0xFF); blueOffset = float(rgb & 0xFF);
    }
    ColorTransform concat(const ColorTransform& inner) const {
        // Applies inner first, then this.
        ColorTransform r;
        r.redMultiplier = redMultiplier * inner.redMultiplier;
        r.greenMultiplier = greenMultiplier * inner.greenMultiplier;
        r.blueMultiplier = blueMultiplier * inner.blueMultiplier;
        r.alphaMultiplier = alphaMultiplier * inner.alphaMultiplier;
        // The inner offset is scaled too: +100 inside, then times 0.5 and +10, gives offset 60.
        r.redOffset = redMultiplier * inner.redOffset + redOffset;
        r.greenOffset = greenMultiplier * inner.greenOffset + greenOffset;
        r.blueOffset = blueMultiplier * inner.blueOffset + blueOffset;
        r.alphaOffset = alphaMultiplier * inner.alphaOffset + alphaOffset;
        return r;
    }
    bool isIdentity() const {
        return redMultiplier == 1 && greenMultiplier == 1 && blueMultiplier == 1 && alphaMultiplier == 1 &&
               redOffset == 0 && greenOffset == 0 && blueOffset == 0 && alphaOffset == 0;
    }
};

}  // namespace pf
