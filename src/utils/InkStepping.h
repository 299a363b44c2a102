#pragma once
// Fills the gap between two pointer positions with dabs `step` apart along the
// longer axis, so fast strokes leave no holes. lastX and lastY end at the last
// dab placed; the caller dabs the end point itself.
#include <cmath>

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
