/*
 * Turns vector shapes and transformed bitmaps into pixels of a BitmapData on the CPU. A drawing
 * command is flattened into fill and stroke polygons, which pass through the matrix into a buffer
 * of signed coverage; that buffer then gives each covered pixel a single blend. Hit testing reuses
 * the same outlines but counts windings at a point instead of filling. Bitmaps go the other way:
 * destination pixels are mapped back through the inverse matrix and sampled. Stroke outlines must
 * run clockwise on screen, with holes reversed, because coverage and winding add up with their
 * sign.
 */
#include "platform/Raster.h"

#include <algorithm>
#include <cmath>

namespace pf {

namespace {
constexpr float kPi = 3.14159265358979f;

int arcSegments(float radius, float scale, float sweep) {
    // Chord error r*(1-cos(t/2)) <= 0.2 device pixels.
    float r = std::max(radius * scale, 0.01f);
    // Solves the error bound for the angle of one chord. With r = 10 the cosine is 0.98 and t
    // about 0.40, so a full circle gets 16 segments and a quarter gets 4. Below r = 0.1 the
    // argument would leave the domain of acos, hence the floor at -1.
    float t = 2 * std::acos(std::max(-1.f, 1 - 0.2f / r));
    if (!(t > 0)) t = sweep;
    return std::clamp(int(std::ceil(sweep / t)), 2, 256);
}

// Points of an elliptical arc from angle a0 to a1 (radians, y down: clockwise on screen).
void arc(Polygon& out, float cx, float cy, float rx, float ry, float a0, float a1, float scale) {
    int n = arcSegments(std::max(rx, ry), scale, std::fabs(a1 - a0));
    for (int i = 0; i <= n; ++i) {
        float t = a0 + (a1 - a0) * float(i) / float(n);
        out.push_back({cx + rx * std::cos(t), cy + ry * std::sin(t)});
    }
}

// A rounded rectangle with corner radii rx, ry, clockwise on screen.
Polygon roundRect(float x, float y, float w, float h, float rx, float ry, float scale) {
    // Radii above half a side would make opposite corner arcs overlap. The clamp needs w and h to
    // be non-negative, which the callers ensure.
    rx = std::clamp(rx, 0.f, w / 2);
    ry = std::clamp(ry, 0.f, h / 2);
    Polygon p;
    if (rx <= 0 || ry <= 0) {
        p = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
        return p;
    }
    // Corners follow in the order top right, bottom right, bottom left, top left. Each arc ends
    // where the next straight side begins, so the sides need no points of their own.
    arc(p, x + w - rx, y + ry, rx, ry, -kPi / 2, 0, scale);
    arc(p, x + w - rx, y + h - ry, rx, ry, 0, kPi / 2, scale);
    arc(p, x + rx, y + h - ry, rx, ry, kPi / 2, kPi, scale);
    arc(p, x + rx, y + ry, rx, ry, kPi, 3 * kPi / 2, scale);
    return p;
}

Polygon reversed(Polygon p) {
    std::reverse(p.begin(), p.end());
    return p;
}

// Ellipse as a polygon, clockwise on screen.
Polygon ellipse(float cx, float cy, float rx, float ry, float scale) {
    Polygon p;
    arc(p, cx, cy, rx, ry, 0, 2 * kPi, scale);
    // The arc ends at 2 pi on its own starting point; polygons here close implicitly from last
    // point to first, so the duplicate goes.
    p.pop_back();
    return p;
}

// Shoelace sum over the implicitly closed outline. The square (0,0), (1,0), (1,1), (0,1) gives 2 /
// 2 = +1, which with y down means clockwise on screen; reversing it gives -1.
float signedArea(const Polygon& p) {
    float a = 0;
    for (size_t i = 0, n = p.size(); i < n; ++i) {
        const Point &u = p[i], &v = p[(i + 1) % n];
        a += u.x * v.y - v.x * u.y;
    }
    return a / 2;
}

// Makes the polygon clockwise on screen (positive signed area with y down).
Polygon clockwise(Polygon p) {
    if (signedArea(p) < 0) std::reverse(p.begin(), p.end());
    return p;
}

// Stroke pieces of a polyline: one quad per segment and a disc at each vertex (round joins and caps).
void strokePolyline(std::vector<Polygon>& out, const std::vector<Point>& pts, bool closed, float half, float scale) {
    // A closed line has one more segment than an open one, joining the last point to the first.
    // The early return for no points also keeps n - 1 from wrapping around.
    size_t n = pts.size();
    if (n == 0 || half <= 0) return;
    size_t segs = closed ? n : n - 1;
    for (size_t i = 0; i < segs; ++i) {
        Point a = pts[i], b = pts[(i + 1) % n];
        float dx = b.x - a.x, dy = b.y - a.y, len = std::sqrt(dx * dx + dy * dy);
        // Repeated points have no direction to build a normal from; the disc drawn at the vertex
        // still covers them, so a line of zero length shows as a dot.
        if (len <= 0) continue;
        float nx = -dy / len * half, ny = dx / len * half;
        // The quad extends half the thickness to either side of the segment. It is forced
        // clockwise like the discs, since overlapping pieces of opposite direction would cancel
        // each other in the coverage sum.
        out.push_back(clockwise({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}}));
    }
    for (size_t i = 0; i < n; ++i) out.push_back(ellipse(pts[i].x, pts[i].y, half, half, scale));
}
}  // namespace

// Fill and stroke are kept apart because they are painted with different colours. The stroke is
// centred on the shape's edge, half the thickness on either side; a line with zero thickness or
// zero alpha yields no stroke polygons at all, which also keeps it from being hit.
CommandOutlines commandOutlines(const Graphics::Command& c, float scale) {
    CommandOutlines o;
    float t = c.style.lineThickness, h = t / 2;
    bool stroke = t > 0 && c.style.lineAlpha > 0;
    // Negative widths and heights are allowed in a command: x = 10 with w = -4 becomes x = 6 with
    // w = 4.
    float x = std::min(c.x, c.x + c.w), y = std::min(c.y, c.y + c.h), w = std::fabs(c.w), hh = std::fabs(c.h);
    switch (c.kind) {
        case Graphics::Kind::Path: {
            for (auto& sp : c.subpaths) {
                if (sp.size() < 2) continue;
                if (c.style.fill && sp.size() >= 3) o.fill.push_back(sp);
                if (stroke) {
                    // A subpath counts as closed when its last point repeats the first exactly.
                    // The repeat is then dropped, because the closing segment is produced by
                    // wrapping around.
                    bool closed = sp.size() > 2 && sp.front().x == sp.back().x && sp.front().y == sp.back().y;
                    std::vector<Point> pts = sp;
                    if (closed) pts.pop_back();
                    strokePolyline(o.stroke, pts, closed, h, scale);
                }
            }
            break;
        }
        case Graphics::Kind::Rect:
        case Graphics::Kind::RoundRect: {
            // The command stores full corner widths and heights, so they are halved into radii and
            // limited to half the shape before the stroke grows or shrinks them.
            float rx = c.kind == Graphics::Kind::RoundRect ? c.ew / 2 : 0;
            float ry = c.kind == Graphics::Kind::RoundRect ? c.eh / 2 : 0;
            rx = std::min(rx, w / 2);
            ry = std::min(ry, hh / 2);
            if (c.style.fill) o.fill.push_back(roundRect(x, y, w, hh, rx, ry, scale));
            if (stroke) {
                // Outer edge: corners rounded by the half width (round joins); inner edge: radii shrink.
                Polygon outer = roundRect(x - h, y - h, w + t, hh + t, rx + h, ry + h, scale);
                o.stroke.push_back(outer);
                // The hole exists only while the stroke leaves something open inside. A side of
                // 100 with thickness 4 gives an outer edge of 104 and a hole of 96; a side of 3 is
                // covered completely and only the outer edge remains.
                if (w > t && hh > t)
                    o.stroke.push_back(reversed(roundRect(x + h, y + h, w - t, hh - t, std::max(0.f, rx - h),
                                                          std::max(0.f, ry - h), scale)));
            }
            break;
        }
        case Graphics::Kind::Ellipse: {
            float rx = w / 2, ry = hh / 2, cx = x + rx, cy = y + ry;
            if (c.style.fill) o.fill.push_back(ellipse(cx, cy, rx, ry, scale));
            if (stroke) {
                o.stroke.push_back(ellipse(cx, cy, rx + h, ry + h, scale));
                // Running the inner ellipse the other way makes its contribution negative, so
                // outer and inner cancel inside the ring.
                if (rx > h && ry > h) o.stroke.push_back(reversed(ellipse(cx, cy, rx - h, ry - h, scale)));
            }
            break;
        }
    }
    return o;
}

namespace {
// Counts the edges that cross the horizontal line through y to the right of the point, +1 going
// down and -1 going up. One end of an edge is tested with <= and the other with >, so a vertex
// exactly at height y is not counted twice. A point inside one clockwise polygon gets 1, outside
// 0.
int winding(const std::vector<Polygon>& polys, float x, float y) {
    int w = 0;
    for (auto& p : polys) {
        for (size_t i = 0, n = p.size(); i < n; ++i) {
            const Point &a = p[i], &b = p[(i + 1) % n];
            if (a.y <= y) {
                if (b.y > y && (b.x - a.x) * (y - a.y) - (x - a.x) * (b.y - a.y) > 0) ++w;
            } else if (b.y <= y && (b.x - a.x) * (y - a.y) - (x - a.x) * (b.y - a.y) < 0) {
                --w;
            }
        }
    }
    return w;
}
}  // namespace

// The point is in the command's local coordinates. Fill opacity is not consulted, so a fully
// transparent fill still catches hits, whereas a fully transparent line does not.
bool commandHit(const Graphics::Command& c, float x, float y) {
    if (!c.style.fill && c.style.lineThickness <= 0) return false;
    Rectangle b;
    {
        // Half the thickness is as far as round joins and caps reach past the geometry, so the box
        // padded by it can reject distant points before the costlier outlines are built.
        float h = c.style.lineThickness / 2;
        if (c.kind == Graphics::Kind::Path) {
            bool any = false;
            for (auto& sp : c.subpaths)
                for (auto& p : sp) {
                    Rectangle q{p.x, p.y, 0, 0};
                    if (!any) { b = q; any = true; }
                    else {
                        float l = std::min(b.x, p.x), t = std::min(b.y, p.y);
                        float r = std::max(b.right(), p.x), bt = std::max(b.bottom(), p.y);
                        b = {l, t, r - l, bt - t};
                    }
                }
            b = {b.x - h, b.y - h, b.width + 2 * h, b.height + 2 * h};
        } else {
            b = {std::min(c.x, c.x + c.w) - h, std::min(c.y, c.y + c.h) - h, std::fabs(c.w) + 2 * h, std::fabs(c.h) + 2 * h};
        }
        if (x < b.x || y < b.y || x > b.right() || y > b.bottom()) return false;
    }
    CommandOutlines o = commandOutlines(c, 1.f);
    if (c.style.fill && winding(o.fill, x, y) != 0) return true;
    // Any stroke piece containing the point (pieces overlap, so test each).
    for (auto& p : o.stroke) {
        if (signedArea(p) < 0) continue;  // inner edges of rings are handled with their outer edge
        if (winding({p}, x, y) != 0) {
            // Path pieces are a plain union, so one containing piece is enough. For rectangles and
            // ellipses the outer edge contains the hole too, so the whole set is summed: 1 on the
            // ring, 1 - 1 = 0 in the hole.
            if (c.kind == Graphics::Kind::Path) return true;
            return winding(o.stroke, x, y) != 0;
        }
    }
    return false;
}

// ---------------------------------------------------------------- coverage rasteriser

namespace {
// Accumulates edges as changes in coverage from one pixel to the next. Summing a row from left to
// right then gives the signed area covered in each pixel, so the interior needs no filling of its
// own and the cost of an edge depends on the cells it crosses.
class Coverage {
public:
    // Two spare cells per row: an edge clamped to x = w writes to cells w and w + 1. They lie past
    // the range that forEach sums, so they have no visible effect.
    Coverage(int x0, int y0, int w, int h) : mX0(x0), mY0(y0), mW(w), mH(h), mStride(w + 2), mA(size_t(mStride) * h, 0.f) {}

    void addLine(Point p0, Point p1) {
        float ax = p0.x - mX0, ay = p0.y - mY0, bx = p1.x - mX0, by = p1.y - mY0;
        // Split at x = 0 and x = w so that clamped pieces keep exact coverage.
        float xs[4] = {0, 1, 1, 1};
        int n = 1;
        auto addSplit = [&](float xv) {
            // Records the fraction along the line where it crosses xv. For x from -5 to 15 and a
            // width of 10 the cuts are 0.25 and 0.75. The part left of the area becomes a vertical
            // edge at x = 0, which still counts for the whole row.
            if ((ax < xv && bx > xv) || (ax > xv && bx < xv)) xs[n++] = (xv - ax) / (bx - ax);
        };
        addSplit(0);
        addSplit(float(mW));
        // A line running right to left meets x = w first, so the two cuts come out in falling
        // order.
        if (n == 3 && xs[2] < xs[1]) std::swap(xs[1], xs[2]);
        xs[n] = 1;
        for (int i = 0; i < n; ++i) {
            float t0 = xs[i], t1 = xs[i + 1];
            Point q0{ax + (bx - ax) * t0, ay + (by - ay) * t0}, q1{ax + (bx - ax) * t1, ay + (by - ay) * t1};
            q0.x = std::clamp(q0.x, 0.f, float(mW));
            q1.x = std::clamp(q1.x, 0.f, float(mW));
            line(q0, q1);
        }
    }

    int x0() const { return mX0; }
    int y0() const { return mY0; }
    int width() const { return mW; }
    int height() const { return mH; }
    // Calls f(x, y, coverage) for every pixel with some coverage.
    template <class F>
    void forEach(F&& f) const {
        for (int y = 0; y < mH; ++y) {
            const float* row = &mA[size_t(y) * mStride];
            float acc = 0;
            for (int x = 0; x < mW; ++x) {
                acc += row[x];
                // The absolute value accepts either turning direction, and the cap at 1 merges
                // overlapping pieces that turn the same way. A reversed inner outline brings the
                // sum back to 0, which forms the hole.
                float c = std::min(1.f, std::fabs(acc));
                if (c > 0.002f) f(x + mX0, y + mY0, c);
            }
        }
    }

private:
    int mX0, mY0, mW, mH, mStride;
    std::vector<float> mA;

    void line(Point p0, Point p1) {
        // Horizontal edges enclose no area to their right within a row, and would divide by zero
        // in the slope below.
        if (p0.y == p1.y) return;
        float dir = 1;
        if (p0.y > p1.y) { std::swap(p0, p1); dir = -1; }
        float dxdy = (p1.x - p0.x) / (p1.y - p0.y);
        float x = p0.x;
        // Moves the start along the slope to y = 0, the first row that exists; rows below the area
        // are cut off by yend.
        if (p0.y < 0) x -= p0.y * dxdy;
        int ystart = std::max(0, int(std::floor(p0.y)));
        int yend = std::min(mH, int(std::ceil(p1.y)));
        for (int y = ystart; y < yend; ++y) {
            float* row = &mA[size_t(y) * mStride];
            float dy = std::min(float(y + 1), p1.y) - std::max(float(y), p0.y);
            float xnext = x + dxdy * dy;
            float d = dy * dir;
            float xa = std::min(x, xnext), xb = std::max(x, xnext);
            float xaf = std::floor(xa);
            int xai = int(xaf);
            float xbc = std::ceil(xb);
            int xbi = int(xbc);
            // The edge stays within one pixel column. A vertical edge at x = 3.25 through a full
            // row adds 0.75 to cell 3 and 0.25 to cell 4, so pixel 3 is three quarters covered and
            // those after it fully.
            if (xbi <= xai + 1) {
                float xmf = 0.5f * (x + xnext) - xaf;
                row[xai] += d - d * xmf;
                row[xai + 1] += d * xmf;
            } else {
                // The edge crosses several columns: the first and last get triangular areas, those
                // between rise by s each, and the shares add up to d. From x = 0 to 2 over a full
                // row the cells get 0.25, 0.5 and 0.25, making running sums of 0.25, 0.75 and 1.
                float s = 1.f / (xb - xa);
                float x0f = xa - xaf;
                float a0 = 0.5f * s * (1 - x0f) * (1 - x0f);
                float x1f = xb - xbc + 1;
                float am = 0.5f * s * x1f * x1f;
                row[xai] += d * a0;
                if (xbi == xai + 2) {
                    row[xai + 1] += d * (1 - a0 - am);
                } else {
                    float a1 = s * (1.5f - x0f);
                    row[xai + 1] += d * (a1 - a0);
                    for (int xi = xai + 2; xi < xbi - 1; ++xi) row[xi] += d * s;
                    float a2 = a1 + float(xbi - xai - 3) * s;
                    row[xbi - 1] += d * (1 - a2 - am);
                }
                row[xbi] += d * am;
            }
            x = xnext;
        }
    }
};

// Source-over on colours that are not premultiplied, hence the division by the resulting alpha.
// Over an empty pixel the source colour is kept unchanged. Black at 0.25 over opaque white gives
// 255 * 0.75, stored as 191. An opaque destination ignores whatever its top byte holds and is
// written back with 255.
inline void blendPixel(uint32_t& d, uint32_t rgb, float a, bool dstTransparent) {
    if (a <= 0) return;
    uint32_t da8 = d >> 24;
    if (!dstTransparent) da8 = 255;
    float fd = da8 / 255.f * (1 - a);
    float oa = a + fd;
    if (oa <= 0) return;
    auto ch = [&](int shift) {
        float s = float((rgb >> shift) & 0xFF), dv = float((d >> shift) & 0xFF);
        return uint32_t((s * a + dv * fd) / oa + 0.5f) & 0xFF;
    };
    uint32_t r = ch(16), g = ch(8), b = ch(0);
    uint32_t oa8 = dstTransparent ? uint32_t(oa * 255 + 0.5f) : 255u;
    d = (std::min(oa8, 255u) << 24) | (r << 16) | (g << 8) | b;
}
}  // namespace

void rasterPolygons(BitmapData& dst, const std::vector<Polygon>& polys, const Matrix& m, uint32_t rgb, float alpha) {
    if (polys.empty() || alpha <= 0) return;
    float l = 1e30f, t = 1e30f, r = -1e30f, b = -1e30f;
    std::vector<Polygon> dev;
    dev.reserve(polys.size());
    for (auto& p : polys) {
        Polygon q;
        q.reserve(p.size());
        for (auto& pt : p) {
            Point d = m.apply(pt);
            q.push_back(d);
            l = std::min(l, d.x); t = std::min(t, d.y); r = std::max(r, d.x); b = std::max(b, d.y);
        }
        dev.push_back(std::move(q));
    }
    // Only the part of the shape's bounding box inside the bitmap gets a coverage buffer; a shape
    // wholly outside returns before anything is allocated or marked as changed.
    int x0 = std::max(0, int(std::floor(l))), y0 = std::max(0, int(std::floor(t)));
    int x1 = std::min(dst.width(), int(std::ceil(r)) + 1), y1 = std::min(dst.height(), int(std::ceil(b)) + 1);
    if (x1 <= x0 || y1 <= y0) return;
    Coverage cov(x0, y0, x1 - x0, y1 - y0);
    // The polygons go into one buffer before any pixel is blended. Blending them one by one would
    // darken a translucent stroke wherever its quads and discs overlap.
    for (auto& p : dev)
        for (size_t i = 0, n = p.size(); i < n; ++i) cov.addLine(p[i], p[(i + 1) % n]);
    uint32_t* px = dst.pixels();
    int w = dst.width();
    bool tr = dst.transparent();
    cov.forEach([&](int x, int y, float c) { blendPixel(px[size_t(y) * w + x], rgb, c * alpha, tr); });
    dst.markChanged();
}

void rasterGraphics(BitmapData& dst, const Graphics& g, const Matrix& m, float alpha, const ColorTransform& ct) {
    // Flattening happens before the matrix is applied, so the larger axis scale decides how fine
    // the curves must be.
    float scale = std::max(matrixScaleX(m), matrixScaleY(m));
    for (const auto& c : g.commands()) {
        CommandOutlines o = commandOutlines(c, scale);
        if (c.style.fill && !o.fill.empty()) {
            // The colour enters as opaque, so the alpha that comes back is the transform's own
            // effect and can be multiplied into the command's alpha. The fill is painted first,
            // leaving the stroke on top.
            uint32_t col = applyColorTransform(0xFF000000u | c.style.fillRgb, ct);
            rasterPolygons(dst, o.fill, m, col & 0xFFFFFF, c.style.fillAlpha * alpha * float(col >> 24) / 255.f);
        }
        if (!o.stroke.empty()) {
            uint32_t col = applyColorTransform(0xFF000000u | c.style.lineRgb, ct);
            rasterPolygons(dst, o.stroke, m, col & 0xFFFFFF, c.style.lineAlpha * alpha * float(col >> 24) / 255.f);
        }
    }
}

namespace {
inline uint32_t sampleBilinear(const BitmapData& s, float u, float v) {
    // u, v in pixel space; pixel centres at +0.5. Weighted by alpha so that
    // transparent neighbours do not darken the edges. Fixed point, 8 bits.
    float fx = u - 0.5f, fy = v - 0.5f;
    // At u = 3.0 the position lies midway between the centres of pixels 2 and 3: ix = 2 and tx =
    // 128, half of each. The four weights add up to 65536, and clamping the indices repeats the
    // border pixels at the edges.
    int ix = int(std::floor(fx)), iy = int(std::floor(fy));
    uint32_t tx = uint32_t((fx - float(ix)) * 256.f), ty = uint32_t((fy - float(iy)) * 256.f);
    int w = s.width(), h = s.height();
    int x0 = std::clamp(ix, 0, w - 1), x1 = std::clamp(ix + 1, 0, w - 1);
    int y0 = std::clamp(iy, 0, h - 1), y1 = std::clamp(iy + 1, 0, h - 1);
    const uint32_t* p = s.pixels();
    uint32_t c[4] = {p[size_t(y0) * w + x0], p[size_t(y0) * w + x1], p[size_t(y1) * w + x0], p[size_t(y1) * w + x1]};
    uint32_t wt[4] = {(256 - tx) * (256 - ty), tx * (256 - ty), (256 - tx) * ty, tx * ty};
    uint64_t A = 0, R = 0, G = 0, B = 0;
    bool opaque = !s.transparent();
    for (int i = 0; i < 4; ++i) {
        uint64_t a = opaque ? 255 : (c[i] >> 24);
        uint64_t wa = uint64_t(wt[i]) * a;
        A += wa;
        R += wa * ((c[i] >> 16) & 0xFF);
        G += wa * ((c[i] >> 8) & 0xFF);
        B += wa * (c[i] & 0xFF);
    }
    // Four fully transparent neighbours leave no weight to divide the colours by.
    if (A == 0) return 0;
    uint32_t a8 = uint32_t((A + 32768) >> 16);
    uint32_t r8 = uint32_t(std::min<uint64_t>(255, (R + A / 2) / A));
    uint32_t g8 = uint32_t(std::min<uint64_t>(255, (G + A / 2) / A));
    uint32_t b8 = uint32_t(std::min<uint64_t>(255, (B + A / 2) / A));
    return (std::min(a8, 255u) << 24) | (r8 << 16) | (g8 << 8) | b8;
}
}  // namespace

void rasterBitmap(BitmapData& dst, const BitmapData& src, const Matrix& m, float alpha, const ColorTransform& ct,
                  bool smoothing) {
    if (src.width() <= 0 || src.height() <= 0 || alpha <= 0) return;
    Rectangle db = m.transformRect(src.rect());
    int x0 = std::max(0, int(std::floor(db.x))), y0 = std::max(0, int(std::floor(db.y)));
    int x1 = std::min(dst.width(), int(std::ceil(db.right()))), y1 = std::min(dst.height(), int(std::ceil(db.bottom())));
    if (x1 <= x0 || y1 <= y0) return;
    // Walking over destination pixels and looking up the source leaves no gaps when the picture is
    // enlarged or rotated.
    Matrix inv = m.inverted();
    bool identityCt = ct.isIdentity();
    // Axis-aligned, unscaled and on whole pixels: copy without sampling.
    bool exact = m.a == 1 && m.d == 1 && m.b == 0 && m.c == 0 && m.tx == std::floor(m.tx) && m.ty == std::floor(m.ty);
    bool bilinear = smoothing && !exact;
    uint32_t* dp = dst.pixels();
    int dw = dst.width();
    bool tr = dst.transparent();
    const uint32_t* sp = src.pixels();
    int sw = src.width(), sh = src.height();
    float fsw = float(sw), fsh = float(sh);
    float du = inv.a, dv = inv.b;  // source step per destination pixel along x
    // The x range of a row where a coordinate u0 + x * d stays in [0, limit).
    auto span = [](float u0, float d, float limit, float& lo, float& hi) {
        if (d == 0) {
            if (u0 < 0 || u0 >= limit) { lo = 1; hi = 0; }
            return;
        }
        float a = (0 - u0) / d, b = (limit - u0) / d;
        if (a > b) std::swap(a, b);
        lo = std::max(lo, a);
        hi = std::min(hi, b);
    };
    for (int y = y0; y < y1; ++y) {
        Point p0 = inv.apply({x0 + 0.5f, y + 0.5f});
        float lo = 0, hi = float(x1 - x0);
        span(p0.x, du, fsw, lo, hi);
        span(p0.y, dv, fsh, lo, hi);
        if (hi <= lo) continue;
        // The range is widened by about a pixel at both ends because the divisions round; the test
        // on u and v in the loop makes the final decision and guards the memory access.
        int xs = x0 + std::max(0, int(std::floor(lo)) - 1), xe = std::min(x1, x0 + int(std::ceil(hi)) + 1);
        uint32_t* row = dp + size_t(y) * dw;
        for (int x = xs; x < xe; ++x) {
            float k = float(x - x0);
            float u = p0.x + du * k, v = p0.y + dv * k;
            if (u < 0 || v < 0 || u >= fsw || v >= fsh) continue;
            uint32_t c;
            if (bilinear) c = sampleBilinear(src, u, v);
            else {
                c = sp[size_t(int(v)) * sw + int(u)];
                if (!src.transparent()) c |= 0xFF000000u;
            }
            if (!identityCt) c = applyColorTransform(c, ct);
            uint32_t ca = c >> 24;
            if (ca == 0) continue;
            // An opaque pixel at full strength replaces the destination, so no blending is needed.
            if (ca == 255 && alpha >= 1.f) {
                row[x] = tr ? c : (c | 0xFF000000u);
                continue;
            }
            blendPixel(row[x], c & 0xFFFFFF, float(ca) / 255.f * alpha, tr);
        }
    }
    dst.markChanged();
}

}  // namespace pf
