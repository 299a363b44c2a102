#pragma once
// The soft ink shared by the input boards and the notepad: round brushes with a
// grainy falloff, stamped with a max blend, and the stepping that fills the gap
// between two pointer positions.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/Display.h"

// A round brush of (2 radius + 1)^2 pixels in the colour rgb: alpha falls off
// from the centre, with grain drawn from random01 for each pixel inside the circle.
template <class Random01>
void makeSoftBrush(uint32_t* brush, int radius, uint32_t rgb, Random01&& random01) {
    const int size = 2 * radius + 1, r2 = radius * radius;
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            int dx = px - radius, dy = py - radius, d2 = dx * dx + dy * dy;
            uint32_t pixel = 0;
            if (d2 <= r2) {
                double a = 255 - 120 * random01() - 255.0 * d2 / r2;
                pixel = (uint32_t(a > 0 ? int(a) : 0) << 24) | (rgb & 0xFFFFFF);
            }
            brush[py * size + px] = pixel;
        }
    }
}

// Stamps a size x size brush with its top-left corner at (left, top), keeping the
// stronger of ink and brush per pixel. A dab that would cross the edge is skipped
// (false).
inline bool stampBrush(pf::BitmapData& target, int left, int top, const uint32_t* brush, int size) {
    const int width = target.width();
    if (left < 0 || top < 0 || left + size > width || top + size > target.height()) return false;
    uint32_t* row = target.pixels() + size_t(top) * width + left;
    for (int py = 0; py < size; ++py, row += width, brush += size)
        for (int px = 0; px < size; ++px) row[px] = std::max(row[px], brush[px]);
    return true;
}

// Fills the gap between two pointer positions with dabs `step` apart along the
// longer axis, so fast strokes leave no holes. lastX and lastY end at the last
// dab placed; the caller dabs the end point itself.
template <class Dab>
void stepInk(double& lastX, double& lastY, double x, double y, double step, Dab&& dab) {
    const double dx = x - lastX, dy = y - lastY, adx = std::fabs(dx), ady = std::fabs(dy);
    if (adx > ady && adx > step) {
        const double sx = dx > 0 ? step : -step, stepY = dy * step / adx;
        while (std::fabs(x - lastX) > step) {
            lastX += sx;
            lastY += stepY;
            dab(lastX, lastY);
        }
    } else if (ady > step) {
        const double sy = dy > 0 ? step : -step, stepX = dx * step / ady;
        while (std::fabs(y - lastY) > step) {
            lastY += sy;
            lastX += stepX;
            dab(lastX, lastY);
        }
    }
}
