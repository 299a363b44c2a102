/*
 * Turns strokes into a fixed-size multi-channel ink image. The bounds of all points give one scale
 * and offset, each stroke is cut into short samples, and each sample is splatted into the channels
 * nearest its angle. A blur and the gain follow, with values capped at 1. Ink gathers in doubles
 * and becomes float only at the end, so overlapping strokes add up before the cap.
 */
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
        // Shares falling outside the image are dropped, not moved to the edge.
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
    // With no points the bounds keep their infinities, so minimum exceeds maximum and the blank
    // image is returned.
    if (!(minX <= maxX) || !(minY <= maxY)) return out;

    const double w = maxX - minX, h = maxY - minY;
    if (!std::isfinite(w) || !std::isfinite(h)) return out;  // extent beyond double range
    // The floor of 1e-6 keeps the scale finite for a lone dot. With the defaults, a sign 12 wide
    // and 48 high gets scale 0.5 and offsets 11 and 2.
    const double size = std::max({w, h, 1e-6});
    const double scale = (g - 2 * p.margin) / size;
    const double ox = (g - w * scale) / 2.0, oy = (g - h * scale) / 2.0;
    const double quarter = std::numbers::pi / 4;

    const bool directed = ch == DIRECTED_CHANNELS;
    // Ink along the segment from (x0, y0) to (x0 + dx, y0 + dy).
    auto segment = [&](double x0, double y0, double dx, double dy, double ink, bool penUp) {
        const double seg = std::hypot(dx, dy);
        if (!(seg > 0)) return;
        const long n = std::max(1L, static_cast<long>(std::ceil(seg / p.step)));
        int k = 0, k2 = 0;
        double f = 0;
        if (!penUp) {
            double ang;
            if (directed) {
                ang = std::fmod(std::atan2(dy, dx), 2 * std::numbers::pi);
                if (ang < 0) ang += 2 * std::numbers::pi;
                const double a = ang / (2 * std::numbers::pi / DIRECTIONS);
                // A tiny negative angle plus a full turn can round to exactly 8 steps; the cap
                // then gives k = 7 and f = 1, which puts all ink in channel 0 as it should.
                k = std::min(static_cast<int>(std::floor(a)), DIRECTIONS - 1);
                f = a - k;
                k2 = (k + 1) % DIRECTIONS;
            } else {
                // Taking the angle modulo pi makes a line drawn either way land in the same
                // channels. At 157.5 degrees a is 3.5, so channels 3 and 0 share the ink equally.
                ang = std::fmod(std::atan2(dy, dx), std::numbers::pi);
                if (ang < 0) ang += std::numbers::pi;
                const double a = ang / quarter;
                k = std::min(static_cast<int>(std::floor(a)), 3);
                f = a - k;
                k2 = (k + 1) % 4 % ch;
                k %= ch;
            }
        }
        // Total ink depends on length, not on the sample count: a 1.2 pixel segment at step 0.5
        // has 3 samples, each carrying 0.4 times ink.
        const double wgt = ink * (seg / n);
        for (long j = 0; j < n; ++j) {
            const double t = (j + 0.5) / n;
            const double sx = x0 + dx * t, sy = y0 + dy * t;
            if (penUp) {
                splat(img, g, DIRECTIONS, sx, sy, wgt);
                continue;
            }
            splat(img, g, k, sx, sy, wgt * (1 - f));
            splat(img, g, k2, sx, sy, wgt * f);
        }
    };

    std::vector<double> px, py;
    bool started = false;
    double lastX = 0, lastY = 0;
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
        // Drawn before the test for a motionless stroke, so jumps to and from dots count too.
        if (directed && started) segment(lastX, lastY, px[0] - lastX, py[0] - lastY, PEN_UP * p.ink, true);
        started = true;
        lastX = px.back();
        lastY = py.back();
        // A dot has no direction and its segments would leave no ink, so its ink is spread evenly
        // over the stroke channels.
        if (still) {
            const int spread = directed ? DIRECTIONS : ch;
            for (int c = 0; c < spread; ++c) splat(img, g, c, px[0], py[0], (directed ? 1.0 / DIRECTIONS : 0.25) * p.ink);
            continue;
        }
        for (size_t i = 0; i + 1 < s.size(); ++i) segment(px[i], py[i], px[i + 1] - px[i], py[i + 1] - py[i], p.ink, false);
    }

    // [1 2 1] / 4 blur, rows then columns, zero outside.
    std::vector<double> tmp(img.size());
    for (int c = 0; c < ch; ++c) {
        const size_t base = static_cast<size_t>(c) * g * g;
        for (int y = 0; y < g; ++y)
            for (int x = 0; x < g; ++x) {
                // The column pass needs its own buffer, since each pixel reads neighbours that
                // must still be unblurred.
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
