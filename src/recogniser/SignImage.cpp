#include "recogniser/SignImage.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

void splat(std::vector<double>& img, int side, int channel, double x, double y, double w) {
    // Pixel centres sit at half-integers.
    x -= 0.5;
    y -= 0.5;
    const double fx0 = std::floor(x), fy0 = std::floor(y);
    const double fx = x - fx0, fy = y - fy0;
    const long x0 = static_cast<long>(fx0), y0 = static_cast<long>(fy0);
    const double ws[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
    const int dx[4] = {0, 1, 0, 1}, dy[4] = {0, 0, 1, 1};
    for (int i = 0; i < 4; ++i) {
        const long xx = x0 + dx[i], yy = y0 + dy[i];
        if (xx < 0 || yy < 0 || xx >= side || yy >= side) continue;
        img[(static_cast<size_t>(channel) * side + yy) * side + xx] += w * ws[i];
    }
}

}  // namespace

std::vector<float> SignImage::draw(const SignStrokes& strokes, const Params& p, double gain) {
    const int g = p.grid, ch = p.channels;
    std::vector<double> img(static_cast<size_t>(ch) * g * g, 0.0);
    double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (const SignStroke& s : strokes)
        for (const SignPoint& q : s) {
            minX = std::min(minX, q.x);
            maxX = std::max(maxX, q.x);
            minY = std::min(minY, q.y);
            maxY = std::max(maxY, q.y);
        }
    std::vector<float> out(img.size(), 0.0f);
    if (!(minX <= maxX) || !(minY <= maxY)) return out;

    const double w = maxX - minX, h = maxY - minY;
    if (!std::isfinite(w) || !std::isfinite(h)) return out;  // extent beyond double range
    const double size = std::max({w, h, 1e-6});
    const double scale = (g - 2 * p.margin) / size;
    const double ox = (g - w * scale) / 2.0, oy = (g - h * scale) / 2.0;
    const double quarter = std::numbers::pi / 4;

    std::vector<double> px, py;
    for (const SignStroke& s : strokes) {
        if (s.empty()) continue;
        px.resize(s.size());
        py.resize(s.size());
        bool still = true;
        for (size_t i = 0; i < s.size(); ++i) {
            px[i] = (s[i].x - minX) * scale + ox;
            py[i] = (s[i].y - minY) * scale + oy;
            if (px[i] != px[0] || py[i] != py[0]) still = false;
        }
        if (still) {
            for (int c = 0; c < ch; ++c) splat(img, g, c, px[0], py[0], 0.25 * p.ink);
            continue;
        }
        for (size_t i = 0; i + 1 < s.size(); ++i) {
            const double dx = px[i + 1] - px[i], dy = py[i + 1] - py[i];
            const double seg = std::hypot(dx, dy);
            if (!(seg > 0)) continue;
            const long n = std::max(1L, static_cast<long>(std::ceil(seg / p.step)));
            double ang = std::fmod(std::atan2(dy, dx), std::numbers::pi);
            if (ang < 0) ang += std::numbers::pi;
            const double a = ang / quarter;
            const int k = std::min(static_cast<int>(std::floor(a)), 3);
            const double f = a - k;
            const double wgt = p.ink * (seg / n);
            for (long j = 0; j < n; ++j) {
                const double t = (j + 0.5) / n;
                const double sx = px[i] + dx * t, sy = py[i] + dy * t;
                splat(img, g, k % ch, sx, sy, wgt * (1 - f));
                splat(img, g, (k + 1) % 4 % ch, sx, sy, wgt * f);
            }
        }
    }

    // [1 2 1] / 4 blur, rows then columns, zero outside.
    std::vector<double> tmp(img.size());
    for (int c = 0; c < ch; ++c) {
        const size_t base = static_cast<size_t>(c) * g * g;
        for (int y = 0; y < g; ++y)
            for (int x = 0; x < g; ++x) {
                const double up = y > 0 ? img[base + (y - 1) * g + x] : 0.0;
                const double down = y + 1 < g ? img[base + (y + 1) * g + x] : 0.0;
                tmp[base + y * g + x] = 0.25 * up + 0.5 * img[base + y * g + x] + 0.25 * down;
            }
        for (int y = 0; y < g; ++y)
            for (int x = 0; x < g; ++x) {
                const double left = x > 0 ? tmp[base + y * g + x - 1] : 0.0;
                const double right = x + 1 < g ? tmp[base + y * g + x + 1] : 0.0;
                const double v = (0.25 * left + 0.5 * tmp[base + y * g + x] + 0.25 * right) * gain;
                out[base + y * g + x] = static_cast<float>(std::min(v, 1.0));
            }
    }
    return out;
}
