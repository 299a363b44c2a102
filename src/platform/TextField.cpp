/*
 * Keeps a piece of UTF-8 text laid out in a box and turns it into bitmaps on demand. Setters and
 * size getters go through layout(), which splits and measures the lines and returns early while a
 * LayoutKey of its inputs is unchanged. rasterised() and rasterisedAt() draw those lines into
 * cached bitmaps, and render() picks the one that suits the target's scale. Fonts sit in two
 * tables shared by all fields: registered bytes by name, and opened fonts by name, pixel size and
 * boldness.
 */
#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <map>
#include <tuple>

#include "platform/Assets.h"
#include "platform/Display.h"
#include "platform/Raster.h"

namespace pf {

namespace {
constexpr float kGutter = 2;  // space between the box and the text, as text fields have

struct FontBytes { const uint8_t* data; size_t size; };

std::map<std::string, FontBytes>& fontTable() {
    static auto* t = new std::map<std::string, FontBytes>();
    return *t;
}

using FontKey = std::tuple<std::string, int, bool>;
std::map<FontKey, TTF_Font*>& openFonts() {
    static auto* t = new std::map<FontKey, TTF_Font*>();
    return *t;
}

const FontBytes* findFont(const std::string& name) {
    auto& t = fontTable();
    auto it = t.find(name);
    if (it != t.end()) return &it->second;
    // Unknown names fall back to the embedded main font.
    static FontBytes fallback{nullptr, 0};
    if (!fallback.data) {
        auto bytes = embeddedFile("fonts/Andika-Regular.ttf");
        fallback = {bytes.data(), bytes.size()};
    }
    return fallback.data ? &fallback : nullptr;
}

// Null results are stored as well, so a font that fails to open isn't tried again at each
// measurement; registerFont clears the entries of its name. A failed TTF_Init returns before
// anything is stored, so that case is tried again. Sizes are clamped: 0 opens as 1 and 5000 as
// 2000.
TTF_Font* font(const std::string& name, int px, bool bold) {
    px = std::clamp(px, 1, 2000);
    FontKey key{name, px, bold};
    auto& open = openFonts();
    auto it = open.find(key);
    if (it != open.end()) return it->second;
    if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
    const FontBytes* fb = findFont(name);
    TTF_Font* f = nullptr;
    if (fb) {
        SDL_RWops* rw = SDL_RWFromConstMem(fb->data, int(fb->size));
        f = rw ? TTF_OpenFontRW(rw, 1, px) : nullptr;
        if (f) {
            TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
            if (bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
        }
    }
    open[key] = f;
    return f;
}

float measure(TTF_Font* f, const std::string& s) {
    if (!f || s.empty()) return 0;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
    return float(w);
}

// Starts with one line, so empty text gives one empty line. CR LF counts as one break, and a break
// at the end opens a new line: "a\r\nb\n" gives "a", "b" and "".
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> out(1);
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r') {
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out.emplace_back();
        } else if (c == '\n') {
            out.emplace_back();
        } else {
            out.back() += c;
        }
    }
    return out;
}

// Breaks a line at spaces so that each piece fits the width (a single long word stays whole).
void wrapLine(TTF_Font* f, const std::string& line, float maxW, std::vector<std::string>& out) {
    if (measure(f, line) <= maxW) { out.push_back(line); return; }
    std::string cur;
    size_t i = 0;
    while (i < line.size()) {
        size_t sp = line.find(' ', i);
        std::string word = line.substr(i, sp == std::string::npos ? std::string::npos : sp - i);
        std::string trial = cur.empty() ? word : cur + " " + word;
        // With words 20 wide, spaces 5 and maxW 50, "aa bb" (45) fits but adding "cc" (70)
        // doesn't, so "aa bb" is put out and "cc" starts the next piece. The test on cur keeps an
        // overlong first word from putting out an empty piece.
        if (!cur.empty() && measure(f, trial) > maxW) {
            out.push_back(cur);
            cur = word;
        } else {
            cur = trial;
        }
        if (sp == std::string::npos) break;
        i = sp + 1;
    }
    out.push_back(cur);
}

// A property that affects measuring or the picture has to be in here, or a change to it leaves
// stale lines and bitmaps in use.
struct LayoutKey {
    std::string text, font;
    float size, leading, boxW, boxH;
    bool bold, wordWrap;
    AutoSize autoSize;
    uint32_t color;  // these three change only the picture
    TextAlign align;
    bool antiAlias;
    bool operator==(const LayoutKey&) const = default;
};
}  // namespace

// The bytes are kept by pointer and SDL reads them in place, so they must outlast the fonts opened
// from them. Open fonts of this name are closed because they read the earlier bytes or the
// fallback; the next font() call opens them anew.
void registerFont(const std::string& name, const uint8_t* data, size_t size) {
    fontTable()[name] = {data, size};
    auto& open = openFonts();
    for (auto it = open.begin(); it != open.end();) {
        if (std::get<0>(it->first) == name) {
            if (it->second) TTF_CloseFont(it->second);
            it = open.erase(it);
        } else {
            ++it;
        }
    }
}

bool hasFont(const std::string& name) { return fontTable().count(name) > 0; }

TextField::TextField() { mouseEnabled = true; }

void TextField::setText(const std::string& utf8) {
    mText = utf8;
    relayout();  // also picks up changes of defaultTextFormat made directly
}

void TextField::setTextFormat(const TextFormat& f) {
    defaultTextFormat = f;
    relayout();
}

void TextField::setBoxSize(float w, float h) {
    mBoxW = std::max(0.f, w);
    mBoxH = std::max(0.f, h);
    relayout();
}

void TextField::relayout() { layout(); }

float TextField::boxWidth() const { layout(); return mBoxW; }
float TextField::boxHeight() const { layout(); return mBoxH; }
float TextField::textWidth() const { layout(); return mTextW; }
float TextField::textHeight() const { layout(); return mTextH; }

void TextField::layout() const {
    // Re-measure whenever anything the layout depends on changed, fields included.
    const TextFormat& f = defaultTextFormat;
    LayoutKey key{mText, f.font, f.size, f.leading, mBoxW, mBoxH, f.bold, wordWrap, autoSize, f.color, f.align, antiAlias};
    if (!mDirty && mLastKey && *static_cast<const LayoutKey*>(mLastKey.get()) == key) return;
    mDirty = false;
    mCache.reset();
    mDeviceCache.reset();
    mDeviceScale = 0;

    TTF_Font* fnt = font(f.font, int(std::lround(f.size)), f.bold);
    std::vector<std::string> raw = splitLines(mText);
    mLines.clear();
    for (auto& l : raw) {
        if (wordWrap) wrapLine(fnt, l, std::max(1.f, mBoxW - 2 * kGutter), mLines);
        else mLines.push_back(l);
    }
    mLineWidths.clear();
    float w = 0;
    for (auto& l : mLines) {
        float lw = measure(fnt, l);
        mLineWidths.push_back(lw);
        w = std::max(w, lw);
    }
    float lineH = fnt ? float(TTF_FontHeight(fnt)) : f.size * 1.2f;
    int n = int(mLines.size());
    mTextW = mText.empty() ? 0 : w;
    // Leading goes between lines only: three lines of 20 with leading 4 give 3 * 20 + 2 * 4 = 68.
    mTextH = mText.empty() ? 0 : lineH * float(n) + f.leading * float(n - 1);
    if (autoSize != AutoSize::None) {
        float newW = wordWrap ? mBoxW : mTextW + 2 * kGutter;
        float newH = (mText.empty() ? lineH : mTextH) + 2 * kGutter;
        auto* self = const_cast<TextField*>(this);
        // Keeps the centre or the right edge in place while the width changes. At scaleX 1, a box
        // shrinking from 100 to 60 moves x by 20 for Center and by 40 for Right; Left leaves x
        // alone.
        if (!wordWrap) {
            if (autoSize == AutoSize::Center) self->x += (mBoxW - newW) / 2 * scaleX;
            else if (autoSize == AutoSize::Right) self->x += (mBoxW - newW) * scaleX;
        }
        self->mBoxW = newW;
        self->mBoxH = newH;
        // The key takes the new box size; with the old one the next call would see a difference,
        // lay out again and drop the cached bitmaps.
        key.boxW = newW;
        key.boxH = newH;
    }
    mLastKey = std::make_shared<LayoutKey>(key);
}

Rectangle TextField::localBounds() const {
    layout();
    return {0, 0, mBoxW, mBoxH};
}

bool TextField::hitLocal(float lx, float ly) const { return visible && localBounds().contains(lx, ly); }

DisplayObject* TextField::pointerTarget(float lx, float ly) {
    return mouseEnabled && hitLocal(lx, ly) ? this : nullptr;
}

namespace {
// Draws the lines as layout() broke them at scale 1, so line breaks stay the same at every scale;
// what runs over the bitmap's edges is cut off.
std::shared_ptr<BitmapData> rasteriseText(const TextField& tf, const std::vector<std::string>& lines, float boxW,
                                          float boxH, float scale) {
    const TextFormat& f = tf.defaultTextFormat;
    int px = std::max(1, int(std::lround(f.size * scale)));
    TTF_Font* fnt = font(f.font, px, f.bold);
    int W = std::max(1, int(std::ceil(boxW * scale))), H = std::max(1, int(std::ceil(boxH * scale)));
    // Empty pixels carry the text colour at alpha 0, so filtering at glyph edges mixes in no other
    // colour.
    auto bmp = std::make_shared<BitmapData>(W, H, true, 0x00000000u | (f.color & 0xFFFFFF));
    if (!fnt) return bmp;
    float lineH = float(TTF_FontHeight(fnt)) + f.leading * scale;
    SDL_Color col{Uint8((f.color >> 16) & 0xFF), Uint8((f.color >> 8) & 0xFF), Uint8(f.color & 0xFF), 255};
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        SDL_Surface* s = tf.antiAlias ? TTF_RenderUTF8_Blended(fnt, lines[i].c_str(), col)
                                      : TTF_RenderUTF8_Solid(fnt, lines[i].c_str(), col);
        if (!s) continue;
        // Solid gives 8-bit palette pixels and Blended 32-bit ones; after the conversion one loop
        // can read both as ARGB words.
        SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        if (!conv) continue;
        float lw = float(conv->w);
        float gx = kGutter * scale;
        float lx = gx;
        if (f.align == TextAlign::Center) lx = (float(W) - lw) / 2;
        else if (f.align == TextAlign::Right) lx = float(W) - gx - lw;
        int ox = int(std::lround(lx)), oy = int(std::lround(kGutter * scale + lineH * float(i)));
        SDL_LockSurface(conv);
        uint32_t* dst = bmp->pixels();
        for (int y = 0; y < conv->h; ++y) {
            int dy = oy + y;
            if (dy < 0 || dy >= H) continue;
            const uint32_t* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(conv->pixels) + y * conv->pitch);
            for (int x = 0; x < conv->w; ++x) {
                int dx = ox + x;
                if (dx < 0 || dx >= W) continue;
                uint32_t sp = row[x];
                uint32_t sa = sp >> 24;
                if (!sa) continue;
                uint32_t& d = dst[size_t(dy) * W + dx];
                uint32_t da = d >> 24;
                // Lines can overlap when leading is negative, so alpha builds up: 128 over 128
                // gives 128 + 128 * 127 / 255 = 191. The colour needs no mixing, as all lines
                // share it.
                uint32_t oa = std::min(255u, sa + da * (255 - sa) / 255);
                d = (oa << 24) | (sp & 0xFFFFFF);
            }
        }
        SDL_UnlockSurface(conv);
        SDL_FreeSurface(conv);
    }
    bmp->markChanged();
    return bmp;
}
}  // namespace

std::shared_ptr<BitmapData> TextField::rasterised() const {
    layout();
    if (!mCache) mCache = rasteriseText(*this, mLines, mBoxW, mBoxH, 1.f);
    return mCache;
}

std::shared_ptr<BitmapData> TextField::rasterisedAt(float& scale) const {
    layout();
    float size = std::max(1.f, std::round(defaultTextFormat.size));
    float px = std::max(1.f, std::round(size * scale));
    // The caller gets back the scale really used: size 12 at 1.3 is 15.6, rounded to 16 pixels, so
    // scale becomes 1.333.
    scale = px / size;
    if (std::fabs(scale - 1.f) < 1e-4f) {
        scale = 1;
        return rasterised();
    }
    if (!mDeviceCache || mDeviceScale != scale) {
        mDeviceCache = rasteriseText(*this, mLines, mBoxW, mBoxH, scale);
        mDeviceScale = scale;
    }
    return mDeviceCache;
}

void TextField::render(RenderTarget& target, const Matrix& m, float a, const ColorTransform& ct) const {
    layout();
    if (mText.empty()) return;
    float s = matrixScaleY(m);
    if (!(s > 0)) return;
    auto bmp = rasterisedAt(s);
    if (!bmp) return;
    // rasterisedAt has changed s to the bitmap's own scale, so 1 / s brings the bitmap back to box
    // units before m enlarges it.
    target.drawBitmap(*bmp, snapToPixels(m * Matrix::scaling(1 / s, 1 / s)), a, ct, true);
}

}  // namespace pf
