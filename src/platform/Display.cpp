/*
 * Keeps the tree of display objects and the pictures they show, and walks that tree to draw,
 * measure, find pointer targets and send events. A picture holds its pixels as lazily as it can:
 * as one fill colour, as a deferred source, or as a buffer shared until somebody writes. Rendering
 * goes from parent to child, multiplying matrices and alpha, and ends in a RenderTarget. Parents
 * own children while the link back is a raw pointer, so both are changed together. The object
 * registry, the drag and the pointer positions are file-wide and unlocked; mutexes guard only
 * deferred pixels and their caches.
 */
#include "platform/Display.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>

#include "platform/Raster.h"

namespace pf {

// ---------------------------------------------------------------- BitmapData

namespace {
// Numbers both pictures and deferred sources, from any thread. It starts at 1, which leaves 0 free
// for sourceKey() to mean "no source".
std::atomic<uint64_t> gBitmapSerial{1};

// Source over destination with colours not premultiplied by alpha. Half-transparent white
// 0x80FFFFFF over opaque black gives fa = 0.502 and oa = 1, so each channel is 255 * 0.502 = 128
// and the result 0xFF808080. The division is sound because sa is above 0 by then, and so is oa.
inline uint32_t blendOver(uint32_t dst, uint32_t src) {
    uint32_t sa = src >> 24;
    if (sa == 255) return src;
    if (sa == 0) return dst;
    uint32_t da = dst >> 24;
    float fa = sa / 255.f, fd = da / 255.f * (1 - fa);
    float oa = fa + fd;
    auto ch = [&](int shift) {
        float s = float((src >> shift) & 0xFF), d = float((dst >> shift) & 0xFF);
        return uint32_t(std::lround((s * fa + d * fd) / oa)) & 0xFF;
    };
    return (uint32_t(std::lround(oa * 255)) << 24) | (ch(16) << 16) | (ch(8) << 8) | ch(0);
}
}  // namespace

// What a deferred picture's copies share: the source, and its result once made (let go
// when a renderer holds a copy, made again when needed).
struct BitmapData::Pending {
    // Held while the source runs, so a second thread that wants the same pixels waits for the
    // result instead of working it out again.
    std::mutex mutex;
    PixelSource source;
    std::shared_ptr<std::vector<uint32_t>> made;
    size_t size = 0;
    uint64_t key = gBitmapSerial++;
    bool taken = false;             // a copy has had the pixels: made ahead never again
    std::atomic<bool> early{true};  // a worker may make it before it is needed
    // The result has exactly size pixels: a source that returns too few is padded with transparent
    // black, one that returns too many is cut, and a null source gives a blank picture. Callers
    // hold the mutex.
    std::shared_ptr<std::vector<uint32_t>> run() {
        auto px = std::make_shared<std::vector<uint32_t>>(source ? source() : std::vector<uint32_t>());
        px->resize(size, 0);
        return px;
    }
    std::shared_ptr<std::vector<uint32_t>> make() {
        std::lock_guard lock(mutex);
        taken = true;
        if (!made) made = run();
        return made;
    }
    // Leaves taken unset, which lets forDerived() still drop the result. After make() has run it
    // does nothing, even if letGo() has since freed the pixels: whoever wanted them has had them.
    void makeAhead() {
        std::lock_guard lock(mutex);
        if (!taken && !made) made = run();
    }
    // For a picture made from this one (tinted, recoloured): the pixels to change. A result
    // made ahead that no copy took goes with them: only the changed picture is shown.
    std::vector<uint32_t> forDerived() {
        std::lock_guard lock(mutex);
        // Not stored in made, so a source needed only for its changed version keeps no second
        // buffer.
        if (!made) return *run();
        std::vector<uint32_t> px(*made);
        if (!taken) made.reset();
        return px;
    }
    void letGo() {
        std::lock_guard lock(mutex);
        made.reset();
    }
};

namespace {
std::mutex gPendingMutex;
// Weak entries, so being listed does not keep a source alive. The vector is never deleted and
// stays usable during static destruction.
std::vector<std::weak_ptr<BitmapData::Pending>>& pendingList() {
    static auto* v = new std::vector<std::weak_ptr<BitmapData::Pending>>();
    return *v;
}
}  // namespace

// No buffer is allocated: a new picture is just its fill colour until something is drawn on it.
// Negative sizes become 0. An opaque picture forces alpha to 255, so a fill of 0x123456 is kept as
// 0xFF123456.
BitmapData::BitmapData(int width, int height, bool transparent, uint32_t fillArgb)
    : mWidth(std::max(0, width)), mHeight(std::max(0, height)), mTransparent(transparent),
      mFill(transparent ? fillArgb : (fillArgb | 0xFF000000u)), mSerial(gBitmapSerial++),
      mLife(std::make_shared<char>(0)) {}

// A copy costs no pixels: it shares the buffer and the source until one side writes and own()
// separates them. It gets a serial of its own, being a picture in its own right.
BitmapData::BitmapData(const BitmapData& o)
    : mWidth(o.mWidth), mHeight(o.mHeight), mTransparent(o.mTransparent), mPixels(o.mPixels), mPending(o.mPending),
      mFill(o.mFill), mSerial(gBitmapSerial++), mLife(std::make_shared<char>(0)) {}

// Unlike the copy constructor this keeps the target's serial, so the new content has to be
// announced as a change.
BitmapData& BitmapData::operator=(const BitmapData& o) {
    if (this != &o) {
        mWidth = o.mWidth;
        mHeight = o.mHeight;
        mTransparent = o.mTransparent;
        mPixels = o.mPixels;
        mPending = o.mPending;
        mFill = o.mFill;
        markChanged();
    }
    return *this;
}

// The source may run much later and on another thread, so what it captures must stay valid until
// then; capture by value or by shared pointer.
std::shared_ptr<BitmapData> BitmapData::deferred(int width, int height, bool transparent, PixelSource source) {
    auto b = std::make_shared<BitmapData>(width, height, transparent, 0);
    auto p = std::make_shared<Pending>();
    p->source = std::move(source);
    p->size = size_t(b->mWidth) * size_t(b->mHeight);
    b->mPending = p;
    std::lock_guard lock(gPendingMutex);
    auto& list = pendingList();
    // Each new entry first clears out the dead ones, which keeps the list from growing without
    // end.
    list.erase(std::remove_if(list.begin(), list.end(), [](auto& w) { return w.expired(); }), list.end());
    list.push_back(p);
    return b;
}

// The list lock is held only to fetch one entry, not while its pixels are made; otherwise
// deferred() on another thread would wait for a whole picture. The size is read afresh each turn,
// so sources added meanwhile are reached too. keepGoing is asked between pictures, so stopping
// waits for the one in progress.
void BitmapData::makeDeferredPixels(const std::function<bool()>& keepGoing) {
    for (size_t i = 0;; ++i) {
        if (keepGoing && !keepGoing()) return;
        std::shared_ptr<Pending> p;
        {
            std::lock_guard lock(gPendingMutex);
            if (i >= pendingList().size()) return;
            p = pendingList()[i].lock();
        }
        if (p && p->early) p->makeAhead();
    }
}

// Each source comes out once, however many of the given pictures share it. Pictures that are null,
// plain, written or already made are left out.
std::vector<std::shared_ptr<BitmapData::Pending>> BitmapData::waitingSources(const std::vector<const BitmapData*>& pictures) {
    std::vector<std::shared_ptr<Pending>> out;
    for (const BitmapData* b : pictures)
        if (b && b->mPending && !b->mPixels && std::find(out.begin(), out.end(), b->mPending) == out.end())
            out.push_back(b->mPending);
    return out;
}

// The threads draw indices from one counter, so each source is handled by a single thread. The
// caller works as well: 4 threads and 10 sources start 3 helpers, 2 sources start only 1. All are
// joined before returning because they use this call's local variables. The early flag is not
// consulted: the caller has chosen these sources.
void BitmapData::makeAhead(const std::vector<std::shared_ptr<Pending>>& sources, int threads) {
    std::atomic<size_t> next{0};
    auto drain = [&] {
        for (size_t i; (i = next++) < sources.size();) sources[i]->makeAhead();
    };
    std::vector<std::thread> helpers;
    for (int t = 1; t < threads && size_t(t) < sources.size(); ++t) helpers.emplace_back(drain);
    drain();
    for (auto& h : helpers) h.join();
}

// Gives the picture a real buffer from its lazy form; a source takes precedence over the fill
// colour. A buffer from make() is the same one other copies of the source get, so it may only be
// read until own() has been called.
void BitmapData::materialise() const {
    if (mPixels) return;
    // Made from the source: the pending link stays while the pixels are its result.
    if (mPending) mPixels = mPending->make();
    else mPixels = std::make_shared<std::vector<uint32_t>>(size_t(mWidth) * size_t(mHeight), mFill);
}

// To be called before any write. Afterwards the picture has no source and nobody else holds its
// buffer, so the change cannot show up in a copy: after b = a the use count is 2, and whichever
// writes first gets a new buffer. The returned pointer is good only until the buffer is next
// replaced or released.
uint32_t* BitmapData::own() {
    materialise();
    // The source's result may be handed to other copies later: written pixels are a copy.
    bool fromSource = mPending != nullptr;
    mPending.reset();
    if (fromSource || mPixels.use_count() > 1) mPixels = std::make_shared<std::vector<uint32_t>>(*mPixels);
    return mPixels->data();
}

// Frees only what can be made again. A filled or written picture has no source and keeps its
// pixels. Another copy that already holds the buffer keeps it too.
void BitmapData::releasePixels() const {
    if (!mPending) return;
    mPixels.reset();
    mPending->letGo();
}

// Two pictures with the same non-zero key show the same pixels, since the first write cuts the
// link and turns the key to 0.
uint64_t BitmapData::sourceKey() const { return mPending ? mPending->key : 0; }

namespace {
// Recoloured sources by (source, colour): copies of one picture given one colour share them.
std::mutex gRecolorMutex;
std::map<std::pair<const void*, uint32_t>, std::weak_ptr<BitmapData::Pending>>& recolorCache() {
    static auto* m = new std::map<std::pair<const void*, uint32_t>, std::weak_ptr<BitmapData::Pending>>();
    return *m;
}
}  // namespace

// Replaces the colour of each pixel and keeps its alpha: 0x80112233 with 0xFF0000 becomes
// 0x80FF0000. A deferred picture moves to a new source that recolours when it is made, a plain one
// changes only its fill, and a written one is changed pixel by pixel.
void BitmapData::recolor(uint32_t rgb) {
    rgb &= 0xFFFFFF;
    if (mPending) {
        mPixels.reset();
        std::shared_ptr<Pending> before = mPending, after;
        {
            // deferred() takes gPendingMutex while this lock is held. Code that takes both must
            // keep that order or it can deadlock.
            std::lock_guard lock(gRecolorMutex);
            auto& cache = recolorCache();
            // The raw address is a usable key because the derived source's closure holds before:
            // while an entry is live, its address cannot pass to another source.
            auto& slot = cache[{before.get(), rgb}];
            after = slot.lock();
            if (!after) {
                // The purge also erases the entry just created for slot, as it is still empty.
                // From here on slot must not be touched, which is why the result is stored through
                // a fresh lookup.
                for (auto it = cache.begin(); it != cache.end();) it = it->second.expired() ? cache.erase(it) : std::next(it);
                after = deferred(mWidth, mHeight, mTransparent, [before, rgb] {
                    std::vector<uint32_t> px = before->forDerived();
                    for (auto& p : px) p = (p & 0xFF000000u) | rgb;
                    return px;
                })->mPending;
                // Made when first shown: a hidden screen's buttons are not recoloured ahead.
                after->early = false;
                cache[{before.get(), rgb}] = after;
            }
        }
        mPending = after;
        markChanged();
        return;
    }
    if (!mPixels) {
        mFill = (mFill & 0xFF000000u) | rgb;
        markChanged();
        return;
    }
    uint32_t* p = own();
    for (size_t i = 0, n = size_t(mWidth) * size_t(mHeight); i < n; ++i) p[i] = (p[i] & 0xFF000000u) | rgb;
    markChanged();
}

// Counts as a write even if the caller only reads: the source link is cut and a shared buffer
// copied. No change is recorded, so a caller that writes must call markChanged() itself. For
// reading, go through a const reference.
uint32_t* BitmapData::pixels() { return own(); }

const uint32_t* BitmapData::pixels() const {
    materialise();
    return mPixels->data();
}

// Tells whether the picture is still held as a single colour. A buffer that merely happens to
// contain one colour gives false, and argb is then left alone.
bool BitmapData::uniform(uint32_t& argb) const {
    if (mPixels || mPending) return false;
    argb = mFill;
    return true;
}

bool BitmapData::whole(const Rectangle& r) const {
    return r.x <= 0 && r.y <= 0 && r.x + r.width >= float(mWidth) && r.y + r.height >= float(mHeight);
}

uint32_t BitmapData::getPixel32(int x, int y) const {
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight) return 0;
    // Answered from the fill colour, so that a read does not allocate a buffer.
    if (!mPixels && !mPending) return mFill;
    return pixels()[size_t(y) * mWidth + x];
}

void BitmapData::setPixel32(int x, int y, uint32_t argb) {
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight) return;
    if (!mTransparent) argb |= 0xFF000000u;
    own()[size_t(y) * mWidth + x] = argb;
    markChanged(Rectangle{float(x), float(y), 1, 1});
}

// Rounds outwards to whole pixels and clips to the picture: x 1.5 with width 2 covers columns 1 to
// 3. An area entirely outside leaves the version as it is, so nobody redraws for it.
void BitmapData::markChanged(const Rectangle& area) {
    Rectangle a = area;
    float l = std::max(0.f, std::floor(a.x)), t = std::max(0.f, std::floor(a.y));
    float r = std::min(float(mWidth), std::ceil(a.right())), b = std::min(float(mHeight), std::ceil(a.bottom()));
    if (r <= l || b <= t) return;
    mChangedArea = mChangedArea.united({l, t, r - l, b - t});
    ++mVersion;
}

// The area is the union gathered so far, not just what changed after v, so it can be larger than
// strictly needed. False, for a version before mPartialFrom or one beyond the current, means the
// area cannot be relied on and the whole picture has to be taken as changed.
bool BitmapData::changedSince(uint64_t v, Rectangle& area) const {
    if (v < mPartialFrom || v > mVersion) return false;
    area = mChangedArea;
    return true;
}

// The pixel becomes fully opaque, in a transparent picture too; setPixel32 is the one that takes
// an alpha.
void BitmapData::setPixel(int x, int y, uint32_t rgb) { setPixel32(x, y, 0xFF000000u | (rgb & 0xFFFFFF)); }

namespace {
struct IRect { int x0, y0, x1, y1; };
// Both edges are rounded down, then clamped: x 0.5 with width 2 gives columns 0 and 1. A rectangle
// outside the picture comes out with x0 equal to x1, and one of negative size can have x1 below
// x0, so callers test for x1 > x0 before they write.
IRect clipRect(const Rectangle& r, int w, int h) {
    IRect o{int(std::floor(r.x)), int(std::floor(r.y)), int(std::floor(r.x + r.width)), int(std::floor(r.y + r.height))};
    o.x0 = std::clamp(o.x0, 0, w); o.x1 = std::clamp(o.x1, 0, w);
    o.y0 = std::clamp(o.y0, 0, h); o.y1 = std::clamp(o.y1, 0, h);
    return o;
}
}  // namespace

// Replaces pixels, alpha included; nothing is blended with what was there.
void BitmapData::fillRect(const Rectangle& r, uint32_t argb) {
    if (!mTransparent) argb |= 0xFF000000u;
    IRect c = clipRect(r, mWidth, mHeight);
    if (whole(r)) {
        // One colour again: the pixels are let go until something is drawn.
        mPixels.reset();
        mPending.reset();
        mFill = argb;
    } else if (c.x1 > c.x0 && c.y1 > c.y0) {
        uint32_t* px = own();
        for (int y = c.y0; y < c.y1; ++y) std::fill_n(px + size_t(y) * mWidth + c.x0, c.x1 - c.x0, argb);
    }
    markChanged(Rectangle{float(c.x0), float(c.y0), float(c.x1 - c.x0), float(c.y1 - c.y0)});
}

// Each channel is multiplied, offset, rounded and then clamped to 0..255. With multiplier 0.5 and
// offset 30, 200 becomes 130; with multiplier 2 and no offset it would be 400 and stops at 255.
uint32_t applyColorTransform(uint32_t argb, const ColorTransform& ct) {
    auto ch = [](uint32_t v, float m, float o) {
        float r = float(v) * m + o;
        return uint32_t(std::clamp(std::lround(r), 0L, 255L));
    };
    uint32_t a = ch(argb >> 24, ct.alphaMultiplier, ct.alphaOffset);
    uint32_t r = ch((argb >> 16) & 0xFF, ct.redMultiplier, ct.redOffset);
    uint32_t g = ch((argb >> 8) & 0xFF, ct.greenMultiplier, ct.greenOffset);
    uint32_t b = ch(argb & 0xFF, ct.blueMultiplier, ct.blueOffset);
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// Like recolor(), takes the cheapest form that fits: a new deferred source, a changed fill colour,
// or a pass over the pixels. The first two apply only when the rectangle covers the whole picture,
// since a source or a fill cannot describe a part.
void BitmapData::colorTransform(const Rectangle& r, const ColorTransform& ct) {
    IRect c = clipRect(r, mWidth, mHeight);
    if (whole(r) && mPending) {
        // Not written (a picture not shown so far, or shown as decoded): transform it when it is made.
        mPixels.reset();
        auto before = mPending;
        // Captured by value like the rest, because the closure may run after this picture is gone.
        bool opaque = !mTransparent;
        auto after = deferred(mWidth, mHeight, mTransparent, [before, ct, opaque] {
            std::vector<uint32_t> px = before->forDerived();
            for (auto& p : px) p = applyColorTransform(opaque ? (p | 0xFF000000u) : p, ct) | (opaque ? 0xFF000000u : 0);
            return px;
        });
        // Hidden until shown (a layer to be tinted): neither it nor its source is made early.
        after->mPending->early = false;
        before->early = false;
        mPending = after->mPending;
        markChanged();
        return;
    }
    if (whole(r) && !mPixels && !mPending) {
        mFill = applyColorTransform(mFill, ct);
        if (!mTransparent) mFill |= 0xFF000000u;
        markChanged();
        return;
    }
    // An empty area does not call own(), which would allocate a buffer or cut the source link for
    // nothing.
    uint32_t* px = c.x1 > c.x0 && c.y1 > c.y0 ? own() : nullptr;
    for (int y = c.y0; y < c.y1; ++y)
        for (int x = c.x0; x < c.x1; ++x) {
            uint32_t& p = px[size_t(y) * mWidth + x];
            p = applyColorTransform(p, ct);
            if (!mTransparent) p |= 0xFF000000u;
        }
    markChanged(Rectangle{float(c.x0), float(c.y0), float(c.x1 - c.x0), float(c.y1 - c.y0)});
}

void BitmapData::copyPixels(const BitmapData& src, const Rectangle& srcRect, Point destPoint, bool mergeAlpha) {
    IRect s = clipRect(srcRect, src.mWidth, src.mHeight);
    // Columns clipped off the left of the source shift the target by as much. With srcRect.x = -3
    // and a destination of 10, s.x0 is 0 and dx0 becomes 10 + 3 = 13. Rows work the same way.
    int dx0 = int(std::floor(destPoint.x)) + (s.x0 - int(std::floor(srcRect.x)));
    int dy0 = int(std::floor(destPoint.y)) + (s.y0 - int(std::floor(srcRect.y)));
    const BitmapData* from = &src;
    BitmapData copy(0, 0);
    // Copying within one picture: the assignment shares the present content, so own() below has to
    // give this picture a separate buffer. The loop then reads old pixels while it writes new
    // ones, and overlapping areas come out right.
    if (&src == this) { copy = src; from = &copy; }
    if (s.x1 <= s.x0 || s.y1 <= s.y0) return;
    uint32_t* dst = own();
    // from points to const, which picks the reading overload of pixels() and leaves the source
    // picture's link and sharing intact.
    const uint32_t* sp = from->pixels();
    for (int y = s.y0; y < s.y1; ++y) {
        int dy = dy0 + (y - s.y0);
        if (dy < 0 || dy >= mHeight) continue;
        for (int x = s.x0; x < s.x1; ++x) {
            int dx = dx0 + (x - s.x0);
            if (dx < 0 || dx >= mWidth) continue;
            uint32_t p = sp[size_t(y) * from->mWidth + x];
            if (!from->mTransparent) p |= 0xFF000000u;
            uint32_t& d = dst[size_t(dy) * mWidth + dx];
            // Without mergeAlpha the source pixel replaces the target outright, so transparent
            // source pixels punch holes in a transparent picture.
            d = mergeAlpha ? blendOver(d, p) : p;
            if (!mTransparent) d |= 0xFF000000u;
        }
    }
    markChanged(Rectangle{float(dx0), float(dy0), float(s.x1 - s.x0), float(s.y1 - s.y0)});
}

// Runs the normal render walk with this picture as its target, so anything the tree can show can
// be drawn here. Without a matrix or colour transform the defaults are used.
void BitmapData::draw(const DisplayObject& source, const Matrix* matrix, const ColorTransform* ct, bool smoothing) {
    SoftwareTarget target(*this, smoothing);
    Matrix m = matrix ? *matrix : Matrix{};
    ColorTransform c = ct ? *ct : ColorTransform{};
    // The source's own transform is not applied, but its visibility and alpha are its content's.
    source.render(target, m, 1.f, c);
    markChanged();
}

void BitmapData::drawBitmap(const BitmapData& src, const Matrix& m, float alpha, const ColorTransform* ct,
                            bool smoothing) {
    ColorTransform c = ct ? *ct : ColorTransform{};
    rasterBitmap(*this, src, m, alpha, c, smoothing);
    markChanged();
}

std::shared_ptr<BitmapData> BitmapData::clone() const { return std::make_shared<BitmapData>(*this); }

// ---------------------------------------------------------------- Graphics

uint64_t Graphics::nextVersion() {
    // One counter for all Graphics objects: two separate changes never get the same number, even
    // in different drawings.
    static std::atomic<uint64_t> next{1};
    return next++;
}

// Besides the commands this drops the fill and line style and puts the pen back at the origin, so
// a redraw has to set its styles again.
void Graphics::clear() {
    mCommands.clear();
    mStyle = Style{};
    mPathOpen = false;
    mPen = {};
    mVersion = nextVersion();
}

// Ends the current path, since a command carries a single style copied in when it is created.
// Shapes added earlier keep their old fill. The version stays the same because nothing visible has
// changed yet.
void Graphics::beginFill(uint32_t rgb, float alpha) {
    mPathOpen = false;
    mStyle.fill = true;
    mStyle.fillRgb = rgb & 0xFFFFFF;
    mStyle.fillAlpha = std::clamp(alpha, 0.f, 1.f);
}

void Graphics::endFill() {
    mPathOpen = false;
    mStyle.fill = false;
}

void Graphics::lineStyle(float thickness, uint32_t rgb, float alpha) {
    mPathOpen = false;
    // Zero or a negative thickness means no outline at all.
    mStyle.lineThickness = thickness > 0 ? thickness : 0;
    mStyle.lineRgb = rgb & 0xFFFFFF;
    mStyle.lineAlpha = std::clamp(alpha, 0.f, 1.f);
}

void Graphics::lineStyle() { lineStyle(0); }

namespace {
Graphics::Command makeCommand(Graphics::Kind k, const Graphics::Style& s) {
    Graphics::Command c;
    c.kind = k;
    c.style = s;
    return c;
}
}  // namespace

// Returns the path being drawn, or starts one at the pen with the current style. After
// moveTo(5,5), lineTo(9,5) and beginFill, a lineTo(9,9) begins a second path at (9,5). The
// reference is valid only until another command is added.
Graphics::Command& Graphics::currentPath() {
    if (!mPathOpen || mCommands.empty() || mCommands.back().kind != Kind::Path) {
        Command c = makeCommand(Kind::Path, mStyle);
        c.subpaths.push_back({mPen});
        mCommands.push_back(std::move(c));
        mPathOpen = true;
    }
    return mCommands.back();
}

void Graphics::moveTo(float x, float y) {
    Command& c = currentPath();
    // A subpath holding a single point draws nothing, so a second moveTo replaces it rather than
    // leaving it behind.
    if (c.subpaths.back().size() <= 1) c.subpaths.back() = {{x, y}};
    else c.subpaths.push_back({{x, y}});
    mPen = {x, y};
    mVersion = nextVersion();
}

void Graphics::lineTo(float x, float y) {
    Command& c = currentPath();
    c.subpaths.back().push_back({x, y});
    mPen = {x, y};
    mVersion = nextVersion();
}

// The shape calls end any open path but do not move the pen, so a later lineTo still continues
// from the last path point.
void Graphics::drawRect(float x, float y, float w, float h) {
    mPathOpen = false;
    Command c = makeCommand(Kind::Rect, mStyle);
    c.x = x; c.y = y; c.w = w; c.h = h;
    mCommands.push_back(std::move(c));
    mVersion = nextVersion();
}

void Graphics::drawRoundRect(float x, float y, float w, float h, float ew, float eh) {
    mPathOpen = false;
    Command c = makeCommand(Kind::RoundRect, mStyle);
    c.x = x; c.y = y; c.w = w; c.h = h;
    c.ew = std::max(0.f, ew);
    // A negative eh means "same as ew"; 0 is taken as given.
    c.eh = eh < 0 ? c.ew : eh;
    mCommands.push_back(std::move(c));
    mVersion = nextVersion();
}

void Graphics::drawCircle(float x, float y, float r) { drawEllipse(x - r, y - r, 2 * r, 2 * r); }

void Graphics::drawEllipse(float x, float y, float w, float h) {
    mPathOpen = false;
    Command c = makeCommand(Kind::Ellipse, mStyle);
    c.x = x; c.y = y; c.w = w; c.h = h;
    mCommands.push_back(std::move(c));
    mVersion = nextVersion();
}

// Covers only what is drawn: commands with neither fill nor line, and subpaths of a single point,
// are left out. Half the line thickness is added on each side, so a 10 by 10 square at 0,0 with a
// line of 4 measures -2,-2 to 12,12.
Rectangle Graphics::bounds() const {
    Rectangle r;
    bool any = false;
    // The union is made by hand with a separate flag, so a flat box, with no width or no height,
    // still counts.
    auto add = [&](float l, float t, float rr, float b) {
        Rectangle q{l, t, rr - l, b - t};
        if (!any) { r = q; any = true; }
        else {
            float L = std::min(r.x, q.x), T = std::min(r.y, q.y);
            float R = std::max(r.right(), q.right()), B = std::max(r.bottom(), q.bottom());
            r = {L, T, R - L, B - T};
        }
    };
    for (const Command& c : mCommands) {
        float h = c.style.lineThickness / 2;
        if (c.kind == Kind::Path) {
            bool drawn = c.style.fill || c.style.lineThickness > 0;
            if (!drawn) continue;
            for (auto& sp : c.subpaths) {
                if (sp.size() < 2) continue;
                float l = sp[0].x, t = sp[0].y, rr = l, b = t;
                for (auto& p : sp) { l = std::min(l, p.x); t = std::min(t, p.y); rr = std::max(rr, p.x); b = std::max(b, p.y); }
                add(l - h, t - h, rr + h, b + h);
            }
        } else {
            if (!c.style.fill && c.style.lineThickness <= 0) continue;
            // Width and height may be negative: x 10 with w -4 spans 6 to 10.
            float l = std::min(c.x, c.x + c.w), t = std::min(c.y, c.y + c.h);
            float rr = std::max(c.x, c.x + c.w), b = std::max(c.y, c.y + c.h);
            add(l - h, t - h, rr + h, b + h);
        }
    }
    return any ? r : Rectangle{};
}

bool Graphics::hitTest(float x, float y) const {
    for (const Command& c : mCommands)
        if (commandHit(c, x, y)) return true;
    return false;
}

// ---------------------------------------------------------------- DisplayObject

namespace {
// Every live display object, in creation order, for ENTER_FRAME.
std::map<uint64_t, DisplayObject*>& liveObjects() {
    static auto* m = new std::map<uint64_t, DisplayObject*>();
    return *m;
}
// The way back from object to serial, needed by the destructor. The two maps are filled and
// emptied together.
std::map<const DisplayObject*, uint64_t>& liveSerials() {
    static auto* m = new std::map<const DisplayObject*, uint64_t>();
    return *m;
}
// Neither this counter nor the maps are locked, so display objects must not be created or
// destroyed on two threads at once.
uint64_t gObjectSerial = 1;

struct DragState {
    std::weak_ptr<DisplayObject> object;
    // Not owning. The object's destructor clears it, as does stopDrag(), so updateDrag() can
    // follow it without a check.
    DisplayObject* raw = nullptr;
    float offX = 0, offY = 0;  // object origin minus pointer, in parent coordinates
    bool lockCenter = false;
    std::optional<Rectangle> bounds;
    int pointerId = 0;  // the pointer it follows
};
// Never destroyed: display objects held by other statics die after it otherwise.
DragState& gDrag = *new DragState();
Point gLastPointer;  // the last primary pointer position on the stage
// The last position of every other pointer (fingers 2, 3, ...).
std::map<int, Point>& lastPointers() {
    static auto* m = new std::map<int, Point>();
    return *m;
}
// A pointer that has not been seen yet is taken to be at 0,0.
Point lastPointer(int pointerId) {
    if (pointerId == 0) return gLastPointer;
    auto it = lastPointers().find(pointerId);
    return it == lastPointers().end() ? Point{} : it->second;
}
}  // namespace

void setLastPointerPosition(float x, float y) { gLastPointer = {x, y}; }

DisplayObject::DisplayObject() {
    uint64_t s = gObjectSerial++;
    liveObjects()[s] = this;
    liveSerials()[this] = s;
}

DisplayObject::~DisplayObject() {
    auto it = liveSerials().find(this);
    if (it != liveSerials().end()) {
        liveObjects().erase(it->second);
        liveSerials().erase(it);
    }
    // Without this the next pointer move would write to a destroyed object.
    if (gDrag.raw == this) gDrag = DragState{};
}

namespace {
// The objects listening for ENTER_FRAME, in creation order; looked for again only after a listener was added.
const std::vector<uint64_t>& enterFrameListeners() {
    // Serials instead of pointers: a serial is not given out twice, whereas a new object may get
    // the address of a dead one.
    static std::vector<uint64_t> listening;
    static uint64_t epoch = ~uint64_t(0);
    if (epoch != enterFrameListenerEpoch()) {
        epoch = enterFrameListenerEpoch();
        listening.clear();
        for (auto& [s, o] : liveObjects())
            if (o->hasEventListener(Event::ENTER_FRAME)) listening.push_back(s);
    }
    // The ones that stopped listening or died are gone for good.
    std::erase_if(listening, [](uint64_t s) {
        auto it = liveObjects().find(s);
        return it == liveObjects().end() || !it->second->hasEventListener(Event::ENTER_FRAME);
    });
    return listening;
}
}  // namespace

bool enterFrameListened() { return !enterFrameListeners().empty(); }

void dispatchEnterFrame() {
    // A copy, because a listener may add or remove listeners and so change the cached list.
    // Objects that begin to listen during this pass get their first event next frame.
    const std::vector<uint64_t> serials = enterFrameListeners();
    for (uint64_t s : serials) {
        auto it = liveObjects().find(s);
        if (it == liveObjects().end()) continue;  // destroyed by an earlier listener
        DisplayObject* o = it->second;
        // Keeps the object alive while its own listeners run, even if one of them drops the last
        // other reference.
        std::shared_ptr<DisplayObject> keep = o->weak_from_this().lock();
        Event e(Event::ENTER_FRAME);
        o->dispatchEvent(e);
    }
}

// An object counts as on the stage only if its topmost ancestor is the stage; a detached subtree
// gives null.
Stage* DisplayObject::stage() const {
    const DisplayObject* r = root();
    return r == &Stage::instance() ? &Stage::instance() : nullptr;
}

DisplayObject* DisplayObject::root() const {
    const DisplayObject* o = this;
    while (o->mParent) o = o->mParent;
    return const_cast<DisplayObject*>(o);
}

// Scales first, then rotates, then moves. The position is set last and directly, so it is not
// scaled: with scaleX 2 and x 10 the local point 3,0 lands at 16,0.
Matrix DisplayObject::localMatrix() const {
    Matrix m = Matrix::scaling(scaleX, scaleY);
    if (rotation != 0) m = Matrix::rotationDegrees(rotation) * m;
    m.tx = x;
    m.ty = y;
    return m;
}

// Each parent's matrix goes on the left, so it acts after the child's. For a detached object the
// walk ends at its topmost ancestor.
Matrix DisplayObject::concatenatedMatrix() const {
    Matrix m = localMatrix();
    for (const DisplayObject* p = mParent; p; p = p->mParent) m = p->localMatrix() * m;
    return m;
}

Point DisplayObject::localToGlobal(Point p) const { return concatenatedMatrix().apply(p); }
Point DisplayObject::globalToLocal(Point p) const { return concatenatedMatrix().inverted().apply(p); }

Rectangle DisplayObject::getBounds(const DisplayObject* targetSpace) const {
    Rectangle lb = localBounds();
    Matrix m;
    // No target space means the parent's coordinates; width() and height() depend on this.
    if (!targetSpace) m = localMatrix();
    else if (targetSpace == this) m = Matrix{};
    else m = targetSpace->concatenatedMatrix().inverted() * concatenatedMatrix();
    // An object without content has no box to transform, so it reports its position with zero
    // size.
    if (lb.width == 0 && lb.height == 0 && lb.x == 0 && lb.y == 0) {
        Point p = m.apply({0, 0});
        return {p.x, p.y, 0, 0};
    }
    return m.transformRect(lb);
}

Rectangle DisplayObject::localBounds() const { return {}; }

float DisplayObject::width() const { return getBounds(nullptr).width; }
float DisplayObject::height() const { return getBounds(nullptr).height; }

// Sets the scale that gives the content this width: content 50 wide and w 100 give scaleX 2.
// Without content there is nothing to divide by and the call has no effect. For a rotated object
// width() afterwards may differ from w, as it measures the turned box.
void DisplayObject::setWidth(float w) {
    Rectangle lb = localBounds();
    if (lb.width <= 0) return;
    // Keep rotation out of it: the unrotated content width times the scale.
    scaleX = w / lb.width;
}

void DisplayObject::setHeight(float h) {
    Rectangle lb = localBounds();
    if (lb.height <= 0) return;
    scaleY = h / lb.height;
}

bool DisplayObject::hitTestPoint(float stageX, float stageY, bool shapeFlag) const {
    // Tests the upright box around the object, so the empty corners beside a rotated or round
    // shape count as hits. With shapeFlag the point goes through hitLocal() instead.
    if (!shapeFlag) {
        Rectangle b = getBounds(&Stage::instance());
        // Off the stage there is no stage space to convert to, so the topmost ancestor's
        // surroundings stand in for it.
        if (root() != &Stage::instance()) b = concatenatedMatrix().transformRect(localBounds());
        return b.contains(stageX, stageY);
    }
    Point l = globalToLocal({stageX, stageY});
    return hitLocal(l.x, l.y);
}

bool DisplayObject::hitLocal(float lx, float ly) const {
    return visible && localBounds().contains(lx, ly);
}

// Shapes and bitmaps take no pointer themselves: their container does.
DisplayObject* DisplayObject::pointerTarget(float, float) { return nullptr; }

// There is one drag at a time, and a new one replaces the old. The offset keeps the grabbed spot
// under the pointer: object at x 100 and pointer at 130 give offX -30, so moving to 150 puts the
// object at 120. With lockCenter the object's origin goes to the pointer itself.
void DisplayObject::startDrag(bool lockCenter, std::optional<Rectangle> bounds, int pointerId) {
    gDrag = DragState{};
    gDrag.object = weak_from_this();
    gDrag.raw = this;
    gDrag.lockCenter = lockCenter;
    gDrag.bounds = bounds;
    gDrag.pointerId = pointerId;
    Point last = lastPointer(pointerId);
    Point pp = mParent ? mParent->globalToLocal(last) : last;
    gDrag.offX = lockCenter ? 0 : x - pp.x;
    gDrag.offY = lockCenter ? 0 : y - pp.y;
    // Applies the limits and the lockCenter jump at once instead of at the next move.
    updateDrag(last.x, last.y, pointerId);
}

void DisplayObject::stopDrag() {
    if (gDrag.raw == this) gDrag = DragState{};
}

DisplayObject* draggedObject() { return gDrag.raw; }

void updateDrag(float stageX, float stageY, int pointerId) {
    // Recorded even when nothing is dragged, because startDrag() works from the last known
    // position.
    if (pointerId == 0) gLastPointer = {stageX, stageY};
    else lastPointers()[pointerId] = {stageX, stageY};
    DisplayObject* o = gDrag.raw;
    if (!o || gDrag.pointerId != pointerId) return;
    Point pp = o->parent() ? o->parent()->globalToLocal({stageX, stageY}) : Point{stageX, stageY};
    float nx = pp.x + gDrag.offX, ny = pp.y + gDrag.offY;
    if (gDrag.bounds) {
        const Rectangle& b = *gDrag.bounds;
        // The limits hold the object's origin, not its box, and are in parent coordinates. The max
        // keeps the upper limit from falling below the lower, for which std::clamp is undefined;
        // bounds of negative size pin the object at b.x and b.y.
        nx = std::clamp(nx, b.x, std::max(b.x, b.right()));
        ny = std::clamp(ny, b.y, std::max(b.y, b.bottom()));
    }
    o->x = nx;
    o->y = ny;
}

void DisplayObject::render(RenderTarget&, const Matrix&, float, const ColorTransform&) const {}

// ---------------------------------------------------------------- DisplayObjectContainer

DisplayObjectContainer::~DisplayObjectContainer() {
    // Children may outlive the container through other shared pointers, and their raw parent link
    // would then dangle. No REMOVED_FROM_STAGE is sent here.
    for (auto& c : mChildren) c->mParent = nullptr;
}

namespace {
// The parent gets the event before its children. Both keep and the copied child list hold
// references, so listeners may add, remove or release objects during the walk.
void dispatchTree(DisplayObject* o, const char* type) {
    std::shared_ptr<DisplayObject> keep = o->weak_from_this().lock();
    Event e(type);
    o->dispatchEvent(e);
    if (auto* c = dynamic_cast<DisplayObjectContainer*>(o)) {
        auto kids = c->children();
        for (auto& k : kids) dispatchTree(k.get(), type);
    }
}
}  // namespace

DisplayObjectPtr DisplayObjectContainer::addChild(DisplayObjectPtr child) {
    return addChildAt(std::move(child), numChildren());
}

// Hands the child back whether or not it was added. ADDED_TO_STAGE goes to the child's whole
// subtree, but only if this container is itself on the stage.
DisplayObjectPtr DisplayObjectContainer::addChildAt(DisplayObjectPtr child, int index) {
    if (!child || child.get() == this) return child;
    // A container cannot become its own descendant.
    if (auto* asContainer = dynamic_cast<DisplayObjectContainer*>(child.get()))
        if (asContainer->contains(this)) return child;
    // Already a child: only its place changes and no event is sent. The index counts after the
    // child has been taken out, so A put at 1 in A, B, C gives B, A, C.
    if (child->mParent == this) {
        auto it = std::find(mChildren.begin(), mChildren.end(), child);
        mChildren.erase(it);
        index = std::clamp(index, 0, numChildren());
        mChildren.insert(mChildren.begin() + index, child);
        return child;
    }
    // Re-parenting removes first (with its REMOVED_FROM_STAGE), then adds.
    if (child->mParent) child->mParent->removeChild(child.get());
    if (child->mParent) return child;  // a listener put it somewhere else
    // Clamped only now, as listeners run by the removal may have changed this container's
    // children.
    index = std::clamp(index, 0, numChildren());
    mChildren.insert(mChildren.begin() + index, child);
    // Must precede the stage() call, which finds the stage by following parent links.
    child->mParent = this;
    if (child->stage()) dispatchTree(child.get(), Event::ADDED_TO_STAGE);
    return child;
}

DisplayObjectPtr DisplayObjectContainer::removeChild(const DisplayObjectPtr& child) { return removeChild(child.get()); }

DisplayObjectPtr DisplayObjectContainer::removeChild(DisplayObject* child) {
    int i = getChildIndex(child);
    if (i < 0) return nullptr;
    return removeChildAt(i);
}

DisplayObjectPtr DisplayObjectContainer::removeChildAt(int index) {
    if (index < 0 || index >= numChildren()) return nullptr;
    DisplayObjectPtr c = mChildren[size_t(index)];
    // Asked before the link is cut, since stage() is null afterwards. The local pointer c keeps
    // the child alive through the erase and the event, and listeners find it already detached.
    bool wasOnStage = c->stage() != nullptr;
    mChildren.erase(mChildren.begin() + index);
    c->mParent = nullptr;
    if (wasOnStage) dispatchTree(c.get(), Event::REMOVED_FROM_STAGE);
    return c;
}

// Goes on until the list is empty, so children that a REMOVED_FROM_STAGE listener adds here are
// removed as well.
void DisplayObjectContainer::removeChildren() {
    while (!mChildren.empty()) removeChildAt(numChildren() - 1);
}

DisplayObjectPtr DisplayObjectContainer::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return mChildren[size_t(index)];
}

DisplayObjectPtr DisplayObjectContainer::getChildByName(const std::string& n) const {
    for (auto& c : mChildren)
        if (c->name == n) return c;
    return nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    for (size_t i = 0; i < mChildren.size(); ++i)
        if (mChildren[i].get() == child) return int(i);
    return -1;
}

// Changes only the drawing order, without events. As in addChildAt(), the index counts after the
// child has been taken out.
void DisplayObjectContainer::setChildIndex(const DisplayObject* child, int index) {
    int i = getChildIndex(child);
    if (i < 0) return;
    DisplayObjectPtr c = mChildren[size_t(i)];
    mChildren.erase(mChildren.begin() + i);
    index = std::clamp(index, 0, numChildren());
    mChildren.insert(mChildren.begin() + index, c);
}

// A container counts as containing itself, which is also how addChildAt() refuses cycles.
bool DisplayObjectContainer::contains(const DisplayObject* obj) const {
    for (const DisplayObject* o = obj; o; o = o->parent())
        if (o == this) return true;
    return false;
}

Rectangle DisplayObjectContainer::localBounds() const {
    Rectangle r;
    bool any = false;
    for (auto& c : mChildren) {
        if (!c->visible) continue;
        Rectangle lb = c->localBounds();
        // Skipped so that an empty child placed far away does not stretch the box out to its
        // position.
        if (lb.isEmpty()) continue;
        Rectangle b = c->localMatrix().transformRect(lb);
        r = any ? r.united(b) : b;
        any = true;
    }
    return r;
}

// Asks about area only: mouseEnabled and mouseChildren play no part, and the children's order does
// not matter.
bool DisplayObjectContainer::hitLocal(float lx, float ly) const {
    if (!visible) return false;
    for (auto& c : mChildren) {
        if (!c->visible) continue;
        Point p = c->localMatrix().inverted().apply({lx, ly});
        if (c->hitLocal(p.x, p.y)) return true;
    }
    return false;
}

// Returns the object that should receive the pointer, or null to let it pass to whatever lies
// beneath.
DisplayObject* DisplayObjectContainer::pointerTarget(float lx, float ly) {
    if (!visible) return nullptr;
    // From last to first, because later children are drawn on top.
    for (auto it = mChildren.rbegin(); it != mChildren.rend(); ++it) {
        DisplayObject* c = it->get();
        if (!c->visible) continue;
        Point p = c->localMatrix().inverted().apply({lx, ly});
        // With mouseChildren off, children serve only as this container's area and are not asked
        // for a target of their own.
        if (!mouseChildren) {
            if (c->hitLocal(p.x, p.y)) return mouseEnabled ? this : nullptr;
            continue;
        }
        if (DisplayObject* t = c->pointerTarget(p.x, p.y)) return t;
        // Shapes and bitmaps count as this container's area; interactive children
        // that refuse the pointer let it pass to what lies below.
        if (mouseEnabled && !c->interactive() && c->hitLocal(p.x, p.y)) return this;
    }
    return nullptr;
}

// Draws the children first to last, later ones on top. Alphas multiply, so 0.5 inside 0.5 shows at
// 0.25, and a child at 0 is skipped with all it contains. This object's own visible and alpha are
// not looked at: whoever calls render() deals with them.
void DisplayObjectContainer::render(RenderTarget& target, const Matrix& m, float a, const ColorTransform& ct) const {
    for (auto& c : mChildren) {
        if (!c->visible || c->alpha <= 0) continue;
        ColorTransform cct = c->colorTransform.isIdentity() ? ct : ct.concat(c->colorTransform);
        c->render(target, m * c->localMatrix(), a * c->alpha, cct);
    }
}

// ---------------------------------------------------------------- Sprite, Shape, Bitmap

Rectangle Sprite::localBounds() const {
    Rectangle g = graphics.bounds();
    Rectangle c = DisplayObjectContainer::localBounds();
    // Without a drawing of its own the sprite takes the children's box alone, so an empty
    // rectangle at the origin does not get into it.
    return g.isEmpty() ? c : g.united(c);
}

bool Sprite::hitLocal(float lx, float ly) const {
    if (!visible) return false;
    return graphics.hitTest(lx, ly) || DisplayObjectContainer::hitLocal(lx, ly);
}

DisplayObject* Sprite::pointerTarget(float lx, float ly) {
    if (!visible) return nullptr;
    // Children are asked before the sprite's own drawing because render() puts them above it.
    if (DisplayObject* t = DisplayObjectContainer::pointerTarget(lx, ly)) return t;
    if (mouseEnabled && graphics.hitTest(lx, ly)) return this;
    return nullptr;
}

void Sprite::render(RenderTarget& target, const Matrix& m, float a, const ColorTransform& ct) const {
    if (!graphics.empty()) target.drawGraphics(graphics, m, a, ct);
    DisplayObjectContainer::render(target, m, a, ct);
}

Rectangle Shape::localBounds() const { return graphics.bounds(); }

bool Shape::hitLocal(float lx, float ly) const { return visible && graphics.hitTest(lx, ly); }

void Shape::render(RenderTarget& target, const Matrix& m, float a, const ColorTransform& ct) const {
    if (!graphics.empty()) target.drawGraphics(graphics, m, a, ct);
}

Bitmap::Bitmap(std::shared_ptr<BitmapData> data, bool smooth) : bitmapData(std::move(data)), smoothing(smooth) {}

Rectangle Bitmap::localBounds() const { return bitmapData ? bitmapData->rect() : Rectangle{}; }

// The whole rectangle counts, transparent pixels included.
bool Bitmap::hitLocal(float lx, float ly) const { return visible && bitmapData && bitmapData->rect().contains(lx, ly); }

void Bitmap::render(RenderTarget& target, const Matrix& m, float a, const ColorTransform& ct) const {
    if (bitmapData && bitmapData->width() > 0 && bitmapData->height() > 0)
        target.drawBitmap(*bitmapData, m, a, ct, smoothing);
}

// ---------------------------------------------------------------- SimpleButton

SimpleButton::SimpleButton(DisplayObjectPtr up, DisplayObjectPtr over, DisplayObjectPtr down, DisplayObjectPtr hit)
    : upState(std::move(up)), overState(std::move(over)), downState(std::move(down)), hitTestState(std::move(hit)) {}

// A missing face falls back from down to over to up, so a button given only up and down shows up
// while hovered. The result is null only when there is no up state.
const DisplayObject* SimpleButton::currentFace() const {
    const DisplayObject* f = nullptr;
    switch (mState) {
        case State::Down: f = downState ? downState.get() : (overState ? overState.get() : upState.get()); break;
        case State::Over: f = overState ? overState.get() : upState.get(); break;
        case State::Up: f = upState.get(); break;
    }
    return f ? f : upState.get();
}

// Follows the face being shown, so the size may change with the state.
Rectangle SimpleButton::localBounds() const {
    const DisplayObject* f = currentFace();
    if (!f) return {};
    return f->localMatrix().transformRect(f->localBounds());
}

bool SimpleButton::hitLocal(float lx, float ly) const {
    if (!visible) return false;
    // The hit area does not depend on the face shown. If it did, a smaller down face could slip
    // out from under the pointer that pressed it.
    const DisplayObject* h = hitTestState ? hitTestState.get() : upState.get();
    if (!h) return false;
    Point p = h->localMatrix().inverted().apply({lx, ly});
    return h->hitLocal(p.x, p.y);
}

// The button itself is the target, not a part of its face. A disabled one refuses the pointer.
DisplayObject* SimpleButton::pointerTarget(float lx, float ly) {
    if (!visible || !mouseEnabled || !enabled) return nullptr;
    return hitLocal(lx, ly) ? this : nullptr;
}

// Faces are not children in a container, so their matrix, alpha and colour transform are applied
// here, as a container does for its children.
void SimpleButton::render(RenderTarget& target, const Matrix& m, float a, const ColorTransform& ct) const {
    const DisplayObject* f = currentFace();
    if (!f || !f->visible) return;
    ColorTransform cct = f->colorTransform.isIdentity() ? ct : ct.concat(f->colorTransform);
    f->render(target, m * f->localMatrix(), a * f->alpha, cct);
}

// ---------------------------------------------------------------- Stage

Stage& Stage::instance() {
    // Never destroyed: objects may still reference it during static destruction.
    static auto* holder = new std::shared_ptr<Stage>(std::make_shared<Stage>());
    return **holder;
}

}  // namespace pf
