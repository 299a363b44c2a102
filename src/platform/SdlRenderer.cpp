/*
 * Draws bitmaps through SDL as textured quads and keeps their textures between frames. Vector
 * graphics are first rasterised on the CPU into a bitmap cached with the graphics, then take the
 * same path as other bitmaps. Colour transforms are expressed by the vertex colour and a second
 * additive pass where possible; the rest are baked into a recoloured copy. Version numbers decide
 * when a texture must be uploaded again, and life tokens tell sweep which textures have lost their
 * bitmaps. The SDL renderer must outlive this object, whose destructor destroys textures.
 */
#include "platform/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Raster.h"

namespace pf {

SdlRenderTarget::~SdlRenderTarget() { clear(); }

// The entries hold raw SDL pointers, so the textures must be destroyed before the map drops them.
// Later draws simply create and upload them again.
void SdlRenderTarget::clear() {
    for (auto& [k, e] : mTextures) {
        if (e.tex) SDL_DestroyTexture(e.tex);
        if (e.silhouette) SDL_DestroyTexture(e.silhouette);
    }
    mTextures.clear();
    mBaked.clear();
}

// Returns a copy of the bitmap with only the colour part of the transform applied. Alpha is left
// out of both the copy and the comparison, so fading a picture does not bake it again each frame.
// The pointer belongs to the cache and lasts until the entry is rebaked, evicted or swept.
const BitmapData* SdlRenderTarget::baked(const BitmapData& bmp, const ColorTransform& ct) {
    auto same = [](const ColorTransform& a, const ColorTransform& b) {
        return a.redMultiplier == b.redMultiplier && a.greenMultiplier == b.greenMultiplier &&
               a.blueMultiplier == b.blueMultiplier && a.redOffset == b.redOffset && a.greenOffset == b.greenOffset &&
               a.blueOffset == b.blueOffset;
    };
    auto range = mBaked.equal_range(bmp.serial());
    Baked* hit = nullptr;
    for (auto it = range.first; it != range.second; ++it)
        if (same(it->second.ct, ct)) hit = &it->second;
    if (!hit) {
        // Few transforms per bitmap in practice; forget the oldest beyond a handful.
        if (mBaked.count(bmp.serial()) >= 8) mBaked.erase(mBaked.find(bmp.serial()));
        auto it = mBaked.emplace(bmp.serial(), Baked{bmp.lifeToken(), 0, ct, nullptr});
        hit = &it->second;
    }
    if (!hit->bitmap || hit->version != bmp.version()) {
        hit->bitmap = std::make_shared<BitmapData>(bmp);
        ColorTransform rgb = ct;
        rgb.alphaMultiplier = 1;
        rgb.alphaOffset = 0;
        hit->bitmap->colorTransform(hit->bitmap->rect(), rgb);
        hit->version = bmp.version();
    }
    return hit->bitmap.get();
}

// Baked copies go first: dropping one ends the life of its bitmap, so the texture made for it can
// be freed in the same pass.
void SdlRenderTarget::sweep() {
    for (auto it = mBaked.begin(); it != mBaked.end();) {
        if (it->second.life.expired()) it = mBaked.erase(it);
        else ++it;
    }
    for (auto it = mTextures.begin(); it != mTextures.end();) {
        if (it->second.expired()) {
            if (it->second.tex) SDL_DestroyTexture(it->second.tex);
            if (it->second.silhouette) SDL_DestroyTexture(it->second.silhouette);
            it = mTextures.erase(it);
        } else {
            ++it;
        }
    }
}

// Bitmaps with the same source key share an entry, so it lasts until the last of them is gone.
bool SdlRenderTarget::Entry::expired() const {
    for (auto& u : users)
        if (!u.expired()) return false;
    return true;
}

namespace {
// The texture's size and, for a bitmap of one colour, that colour as the texture holds it.
bool textureSize(const BitmapData& bmp, int& w, int& h, uint32_t& fill) {
    bool one = bmp.uniform(fill);
    if (one && !bmp.transparent()) fill |= 0xFF000000u;
    // Stretched over the quad, one texel samples as the whole bitmap would.
    w = one ? 1 : bmp.width();
    h = one ? 1 : bmp.height();
    return one;
}
}  // namespace

// Finds or creates the texture for a bitmap and brings it up to date, returning null if SDL cannot
// create it. Bitmaps with a source key share one entry; others are keyed by their own serial.
SdlRenderTarget::Entry* SdlRenderTarget::entryFor(const BitmapData& bmp) {
    const uint64_t source = bmp.sourceKey();
    Entry& e = mTextures[source ? source : bmp.serial()];
    // Repeated draws of the same bitmap skip the search through the users.
    if (e.lastUser != bmp.serial()) {
        e.lastUser = bmp.serial();
        auto life = bmp.lifeToken();
        // Neither token ordering before the other means both share one owner, a comparison that
        // also works for weak pointers without locking them.
        auto same = [&](const std::weak_ptr<void>& u) { return !u.owner_before(life) && !life.owner_before(u); };
        std::erase_if(e.users, [](auto& u) { return u.expired(); });
        if (std::none_of(e.users.begin(), e.users.end(), same)) e.users.push_back(life);
    }
    // A source's pixels never change under its key: one upload serves every copy.
    const uint64_t version = source ? 1 : bmp.version();
    int tw, th;
    uint32_t fill;
    const bool one = textureSize(bmp, tw, th, fill);
    // The size also changes when a bitmap becomes, or stops being, a single colour: 200 by 100
    // turns into 1 by 1. The silhouette was made in the old size and has to go too.
    if (e.tex && (e.w != tw || e.h != th)) {
        SDL_DestroyTexture(e.tex);
        e.tex = nullptr;
        if (e.silhouette) SDL_DestroyTexture(e.silhouette);
        e.silhouette = nullptr;
    }
    if (!e.tex) {
        e.tex = SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, tw, th);
        if (!e.tex) return nullptr;
        SDL_SetTextureBlendMode(e.tex, SDL_BLENDMODE_BLEND);
        // Matches neither scale mode, so the first draw is sure to set one.
        e.scaleMode = -1;
        e.w = tw;
        e.h = th;
        e.version = 0;
    }
    if (e.version != version) {
        if (one) {
            SDL_UpdateTexture(e.tex, nullptr, &fill, 4);
        } else {
            Rectangle area = bmp.rect();
            // Only the changed rectangle is sent when the texture already holds an earlier
            // version; a new texture or a shared source gets the whole picture.
            if (source || e.version == 0 || !bmp.changedSince(e.version, area)) area = bmp.rect();
            SDL_Rect r{int(area.x), int(area.y), int(area.width), int(area.height)};
            if (r.w > 0 && r.h > 0) {
                const uint32_t* first = bmp.pixels() + size_t(r.y) * bmp.width() + r.x;
                if (bmp.transparent()) {
                    SDL_UpdateTexture(e.tex, &r, first, bmp.width() * 4);
                } else {
                    // The texture is drawn with alpha blending, so the top byte of an opaque
                    // bitmap's pixels must be forced to 255 in a temporary copy.
                    std::vector<uint32_t> opaque(size_t(r.w) * r.h);
                    for (int y = 0; y < r.h; ++y)
                        for (int x = 0; x < r.w; ++x) opaque[size_t(y) * r.w + x] = first[size_t(y) * bmp.width() + x] | 0xFF000000u;
                    SDL_UpdateTexture(e.tex, &r, opaque.data(), r.w * 4);
                }
            }
        }
        e.version = version;
        if (!source) bmp.acknowledgeCopy();
        // The texture is a copy in memory too (a CPU driver keeps it there): a decoded picture
        // need not stay decoded beside it.
        bmp.releasePixels();
    }
    return &e;
}

// A white texture with the bitmap's alpha, created only once a colour offset needs it. Call it
// after entryFor for the same bitmap, since it relies on the entry's size and version.
SDL_Texture* SdlRenderTarget::silhouetteFor(Entry& e, const BitmapData& bmp) {
    if (!e.silhouette) {
        e.silhouette = SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, e.w, e.h);
        if (!e.silhouette) return nullptr;
        SDL_SetTextureBlendMode(e.silhouette, SDL_BLENDMODE_ADD);
        e.silhouetteScaleMode = -1;
        e.silhouetteVersion = 0;
    }
    if (e.silhouetteVersion != e.version) {
        int tw, th;
        uint32_t fill;
        std::vector<uint32_t> px;
        if (textureSize(bmp, tw, th, fill)) px.assign(1, fill);
        else px.assign(bmp.pixels(), bmp.pixels() + size_t(bmp.width()) * bmp.height());
        for (auto& p : px) p = (bmp.transparent() ? (p & 0xFF000000u) : 0xFF000000u) | 0xFFFFFF;
        SDL_UpdateTexture(e.silhouette, nullptr, px.data(), e.w * 4);
        e.silhouetteVersion = e.version;
        bmp.releasePixels();
    }
    return e.silhouette;
}

void SdlRenderTarget::setScaleMode(SDL_Texture* tex, int& current, bool smoothing) {
    int mode = smoothing ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
    if (current == mode) return;
    // SDL applies the mode at once and binds the texture behind the back of its
    // queued draws: draw those first, and set it only when it changes.
    SDL_RenderFlush(mRenderer);
    SDL_SetTextureScaleMode(tex, SDL_ScaleMode(mode));
    current = mode;
}

namespace {
// Rounds to the nearest step and limits the range: 0.5 becomes 128, and 1.2 becomes 255.
Uint8 to8(float v) { return Uint8(std::clamp(std::lround(v * 255.f), 0L, 255L)); }
}  // namespace

void SdlRenderTarget::drawBitmap(const BitmapData& bmp, const Matrix& m, float alpha, const ColorTransform& ct,
                                 bool smoothing) {
    if (bmp.width() <= 0 || bmp.height() <= 0) return;
    float a = std::clamp(alpha * ct.alphaMultiplier + ct.alphaOffset / 255.f, 0.f, 1.f);
    if (a <= 0) return;
    // Vertex colours can only scale a channel by 0 to 1, and the additive pass can only brighten.
    // Stronger multipliers and negative values are therefore baked into the pixels, and the alpha
    // part is handed on to a second call.
    if (ct.redMultiplier > 1 || ct.greenMultiplier > 1 || ct.blueMultiplier > 1 || ct.redOffset < 0 ||
        ct.greenOffset < 0 || ct.blueOffset < 0 || ct.redMultiplier < 0 || ct.greenMultiplier < 0 ||
        ct.blueMultiplier < 0) {
        ColorTransform alphaOnly;
        alphaOnly.alphaMultiplier = ct.alphaMultiplier;
        alphaOnly.alphaOffset = ct.alphaOffset;
        drawBitmap(*baked(bmp, ct), m, alpha, alphaOnly, smoothing);
        return;
    }
    Entry* e = entryFor(bmp);
    if (!e) return;
    float w = float(bmp.width()), h = float(bmp.height());
    // Corners run around the bitmap and are split into two triangles along the diagonal from 0 to
    // 2. Texture coordinates are fractions, so the quad keeps its size even when the texture is a
    // single texel.
    Point p[4] = {m.apply({0, 0}), m.apply({w, 0}), m.apply({w, h}), m.apply({0, h})};
    SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_Vertex v[4];
    SDL_Color col{to8(ct.redMultiplier), to8(ct.greenMultiplier), to8(ct.blueMultiplier), to8(a)};
    for (int i = 0; i < 4; ++i) v[i] = {{p[i].x, p[i].y}, col, uv[i]};
    setScaleMode(e->tex, e->scaleMode, smoothing);
    SDL_RenderGeometry(mRenderer, e->tex, v, 4, idx, 6);
    if (ct.redOffset > 0 || ct.greenOffset > 0 || ct.blueOffset > 0) {
        // result = texel * multiplier + offset: add offset * coverage on top.
        SDL_Texture* s = silhouetteFor(*e, bmp);
        if (!s) return;
        // Alpha scales the offset as it does the picture. With multiplier 0.5 and offset 64, an
        // opaque texel of 200 gives 100 + 64 = 164; at half alpha the second pass adds about 32.
        SDL_Color off{to8(ct.redOffset / 255.f), to8(ct.greenOffset / 255.f), to8(ct.blueOffset / 255.f), to8(a)};
        for (auto& vv : v) vv.color = off;
        setScaleMode(s, e->silhouetteScaleMode, smoothing);
        SDL_RenderGeometry(mRenderer, s, v, 4, idx, 6);
    }
}

void SdlRenderTarget::drawGraphics(const Graphics& g, const Matrix& m, float alpha, const ColorTransform& ct) {
    float sx = matrixScaleX(m), sy = matrixScaleY(m);
    // Written so that a NaN scale is rejected along with zero.
    if (!(sx > 0) || !(sy > 0)) return;
    Rectangle b = g.bounds();
    if (b.isEmpty()) return;
    // Keep the cached bitmap within a sane texture size.
    float maxSide = 4096;
    // A width of 1000 at scale 8 would need 8000 pixels, so the scale drops to 4.096 and the quad
    // is stretched the rest of the way.
    if (b.width * sx > maxSide) sx = maxSide / b.width;
    if (b.height * sy > maxSide) sy = maxSide / b.height;
    Graphics::RasterCache& c = g.rasterCache;
    // Scales within 0.2 percent count as equal, so tiny changes do not rasterise the shape again.
    auto close = [](float u, float v) { return std::fabs(u - v) <= 0.002f * std::max(u, v); };
    if (!c.bitmap || c.version != g.version() || !close(c.sx, sx) || !close(c.sy, sy)) {
        // A margin of a pixel on each side leaves room for soft edges. Bounds from 0.5 to 10.2 at
        // scale 1 give ox = -1 and a width of 13.
        float ox = std::floor(b.x * sx) - 1, oy = std::floor(b.y * sy) - 1;
        int W = int(std::ceil(b.right() * sx)) + 1 - int(ox), H = int(std::ceil(b.bottom() * sy)) + 1 - int(oy);
        W = std::max(1, W);
        H = std::max(1, H);
        // Transparent pixels take the first colour so that filtering at the edges does not darken.
        uint32_t bg = 0;
        if (!g.commands().empty()) {
            const auto& s = g.commands().front().style;
            bg = (s.fill ? s.fillRgb : s.lineRgb) & 0xFFFFFF;
        }
        auto bmp = std::make_shared<BitmapData>(W, H, true, bg);
        // Drawn at full alpha without colour changes, so fades and tints reuse the cached bitmap.
        rasterGraphics(*bmp, g, Matrix{sx, 0, 0, sy, -ox, -oy}, 1.f, ColorTransform{});
        c.bitmap = bmp;
        c.version = g.version();
        c.sx = sx;
        c.sy = sy;
        c.ox = ox;
        c.oy = oy;
    }
    // Undoes the raster matrix: shift by the origin, then divide by the scale. It uses the cached
    // scale, which may differ slightly from the current one.
    Matrix toLocal = Matrix::scaling(1 / c.sx, 1 / c.sy) * Matrix::translation(c.ox, c.oy);
    drawBitmap(*c.bitmap, snapToPixels(m * toLocal), alpha, ct, true);
}

}  // namespace pf
