#include "platform/FrameRecord.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

namespace pf {

PixelBox PixelBox::united(const PixelBox& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

namespace {
uint64_t mix(uint64_t h, uint64_t v) {
    // splitmix64 over the running hash: order-dependent and well spread.
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    h ^= h >> 30;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 27;
    h *= 0x94D049BB133111EBull;
    h ^= h >> 31;
    return h;
}
uint64_t bits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return u;
}
uint64_t keyOf(uint64_t kind, uint64_t id, uint64_t version, const Matrix& m, float alpha, const ColorTransform& ct,
               bool smoothing) {
    uint64_t h = mix(kind, id);
    h = mix(h, version);
    for (float f : {m.a, m.b, m.c, m.d, m.tx, m.ty, alpha, ct.redMultiplier, ct.greenMultiplier, ct.blueMultiplier,
                    ct.alphaMultiplier, ct.redOffset, ct.greenOffset, ct.blueOffset, ct.alphaOffset})
        h = mix(h, bits(f));
    return mix(h, smoothing);
}
// The screen pixels a local rectangle may touch through m, with a margin for
// filtering, anti-aliased edges and snapping to whole pixels.
PixelBox boxOf(const Rectangle& local, const Matrix& m, int margin, int w, int h) {
    Rectangle r = m.transformRect(local);
    if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.width) || !std::isfinite(r.height)) return {0, 0, w, h};
    auto clampTo = [](double v, int lo, int hi) { return int(std::clamp(v, double(lo), double(hi))); };
    return {clampTo(std::floor(r.x) - margin, 0, w), clampTo(std::floor(r.y) - margin, 0, h),
            clampTo(std::ceil(r.right()) + margin, 0, w), clampTo(std::ceil(r.bottom()) + margin, 0, h)};
}
bool drawsNothing(float alpha, const ColorTransform& ct) {
    return std::clamp(alpha * ct.alphaMultiplier + ct.alphaOffset / 255.f, 0.f, 1.f) <= 0;
}
}  // namespace

void FrameRecorder::drawBitmap(const BitmapData& bmp, const Matrix& m, float alpha, const ColorTransform& ct,
                               bool smoothing) {
    if (bmp.width() <= 0 || bmp.height() <= 0 || drawsNothing(alpha, ct)) return;
    PixelBox box = boxOf(bmp.rect(), m, 2, mW, mH);
    if (box.empty()) return;
    DrawOp op;
    op.bitmap = &bmp;
    op.life = bmp.lifeToken();
    op.m = m;
    op.alpha = alpha;
    op.ct = ct;
    op.smoothing = smoothing;
    op.key = keyOf(1, bmp.serial(), bmp.version(), m, alpha, ct, smoothing);
    op.place = keyOf(3, bmp.serial(), 0, m, alpha, ct, smoothing);
    op.version = bmp.version();
    op.box = box;
    ops.push_back(std::move(op));
}

void FrameRecorder::drawGraphics(const Graphics& g, const Matrix& m, float alpha, const ColorTransform& ct) {
    if (g.empty() || drawsNothing(alpha, ct)) return;
    Rectangle b = g.bounds();
    if (b.isEmpty()) return;
    PixelBox box = boxOf(b, m, 3, mW, mH);
    if (box.empty()) return;
    DrawOp op;
    op.graphics = &g;
    op.m = m;
    op.alpha = alpha;
    op.ct = ct;
    // Graphics versions are unique across all graphics, so the version names the drawing.
    op.key = keyOf(2, g.version(), 0, m, alpha, ct, false);
    op.box = box;
    ops.push_back(std::move(op));
}

std::vector<PixelBox> changedAreas(const std::vector<DrawOp>& before, const std::vector<DrawOp>& after, int w, int h) {
    const PixelBox whole{0, 0, w, h};
    std::vector<PixelBox> dirty;
    // Each draw of `after` takes the earliest unmatched equal draw of `before`.
    std::unordered_map<uint64_t, std::vector<size_t>> waiting;
    for (size_t i = before.size(); i-- > 0;) waiting[before[i].key].push_back(i);
    std::vector<bool> matched(before.size(), false);
    size_t highest = 0;
    bool any = false;
    for (size_t j = 0; j < after.size(); ++j) {
        const DrawOp& op = after[j];
        auto it = waiting.find(op.key);
        size_t i;
        if (it != waiting.end() && !it->second.empty()) {
            i = it->second.back();
            it->second.pop_back();
        } else {
            // The same bitmap in the same place and order with some pixels changed (a stroke's
            // ink): only the area it says changed. Otherwise it is new.
            Rectangle area;
            const DrawOp* was = j < before.size() ? &before[j] : nullptr;
            if (!was || matched[j] || !op.bitmap || op.place == 0 || was->place != op.place || op.life.expired() ||
                !op.bitmap->changedSince(was->version, area)) {
                dirty.push_back(op.box);
                continue;
            }
            auto& same = waiting[was->key];
            same.erase(std::remove(same.begin(), same.end(), j), same.end());
            dirty.push_back(boxOf(area, op.m, 2, w, h));
            i = j;
        }
        matched[i] = true;
        // A draw that moved below one it was above: its area is composed anew.
        if (any && i < highest) dirty.push_back(op.box);
        else highest = i, any = true;
    }
    for (size_t i = 0; i < before.size(); ++i)
        if (!matched[i]) dirty.push_back(before[i].box);  // gone
    dirty.erase(std::remove_if(dirty.begin(), dirty.end(), [](const PixelBox& b) { return b.empty(); }), dirty.end());
    if (dirty.empty()) return dirty;

    // Join boxes that overlap or nearly touch, so that few draws of the tree are needed.
    constexpr int kNear = 16;
    constexpr size_t kMaxBoxes = 6;
    bool joined = true;
    while (joined) {
        joined = false;
        for (size_t i = 0; i < dirty.size() && !joined; ++i)
            for (size_t j = i + 1; j < dirty.size() && !joined; ++j) {
                PixelBox grown{dirty[i].x0 - kNear, dirty[i].y0 - kNear, dirty[i].x1 + kNear, dirty[i].y1 + kNear};
                if (grown.intersects(dirty[j]) || dirty.size() > kMaxBoxes) {
                    dirty[i] = dirty[i].united(dirty[j]);
                    dirty.erase(dirty.begin() + long(j));
                    joined = true;
                }
            }
    }
    long long area = 0;
    for (const PixelBox& b : dirty) area += b.area();
    // Past about half the screen one whole redraw is as cheap.
    if (area * 2 >= whole.area()) return {whole};
    return dirty;
}

}  // namespace pf
