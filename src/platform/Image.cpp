/*
 * Turns encoded picture bytes into ARGB bitmaps, and bitmaps back into PNG. Both the immediate and
 * the deferred way of loading end in the same decoding routine; the deferred one first reads the
 * size from the header and keeps just a view of the bytes until the pixels are made. A single
 * worker thread can make those pixels ahead of need. Encoding builds the whole PNG in memory, and
 * the file writer stores it under a temporary name before renaming it.
 */
#include "platform/Image.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <cstdio>
#include <cstring>
#include <atomic>
#include <fstream>
#include <thread>
#include <utility>

namespace pf {

namespace {
// An XML declaration is enough, so a root tag pushed beyond the first 512 bytes by a long prologue
// still counts.
bool looksLikeSvg(std::span<const uint8_t> b) {
    size_t n = std::min<size_t>(b.size(), 512);
    std::string head(reinterpret_cast<const char*>(b.data()), n);
    return head.find("<svg") != std::string::npos || head.find("<?xml") != std::string::npos;
}

// ARGB pixels of a decoded picture, row by row; false when it does not decode.
bool decodePixels(std::span<const uint8_t> bytes, int width, int height, std::vector<uint32_t>& out, int& w, int& h) {
    if (bytes.empty()) return false;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!rw) return false;
    SDL_Surface* s = nullptr;
    if (looksLikeSvg(bytes)) {
        s = IMG_LoadSizedSVG_RW(rw, std::max(0, width), std::max(0, height));
        // The sized SVG loader leaves the stream open, while the 1 passed to IMG_Load_RW makes
        // that call close it. Closing after both would free the stream twice.
        SDL_RWclose(rw);
    } else {
        s = IMG_Load_RW(rw, 1);
    }
    if (!s) return false;
    w = s->w;
    h = s->h;
    out.resize(size_t(w) * size_t(h));
    bool ok;
    // Palette and 24-bit pictures take the other branch, as do colour-keyed ones, whose key colour
    // has to become transparent.
    if (s->format->BytesPerPixel == 4 && !SDL_HasColorKey(s)) {
        // Straight into the result: a large picture is not copied twice more.
        ok = SDL_ConvertPixels(w, h, s->format->format, s->pixels, s->pitch, SDL_PIXELFORMAT_ARGB8888, out.data(),
                               w * 4) == 0;
    } else {
        SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        ok = conv != nullptr;
        if (ok) {
            SDL_LockSurface(conv);
            // Copied by rows because the surface's pitch may include padding after the w * 4 bytes
            // of pixels.
            for (int y = 0; y < h; ++y)
                std::memcpy(out.data() + size_t(y) * w, static_cast<const uint8_t*>(conv->pixels) + y * conv->pitch,
                            size_t(w) * 4);
            SDL_UnlockSurface(conv);
            SDL_FreeSurface(conv);
        }
    }
    SDL_FreeSurface(s);
    // On a failed conversion out, w and h are already filled in, so the result alone tells whether
    // they mean anything.
    return ok;
}
}  // namespace

std::shared_ptr<BitmapData> decodeImage(std::span<const uint8_t> bytes, int width, int height) {
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    if (!decodePixels(bytes, width, height, px, w, h)) return nullptr;
    auto bmp = std::make_shared<BitmapData>(w, h, true, 0);
    std::memcpy(bmp->pixels(), px.data(), px.size() * 4);
    // The pixels were written through the raw pointer, so the bitmap is told of the change
    // afterwards.
    bmp->markChanged();
    return bmp;
}

bool imageSize(std::span<const uint8_t> b, int& w, int& h) {
    static const uint8_t pngSig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // Eight signature bytes, a four-byte chunk length and the chunk name come before the width at
    // 16 and the height at 20, hence at least 24 bytes.
    if (b.size() >= 24 && std::memcmp(b.data(), pngSig, 8) == 0 && std::memcmp(b.data() + 12, "IHDR", 4) == 0) {
        // Big-endian: bytes 00 00 01 40 give 320. A value with the top bit set turns negative and
        // is refused below.
        auto be = [&](size_t at) { return int((b[at] << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3]); };
        w = be(16);
        h = be(20);
        return w > 0 && h > 0;
    }
    if (!looksLikeSvg(b)) return false;
    std::string head(reinterpret_cast<const char*>(b.data()), std::min<size_t>(b.size(), 4096));
    size_t open = head.find("<svg");
    // A missing root tag carries npos on into close, so one test covers both a missing and an
    // unfinished tag.
    size_t close = open == std::string::npos ? open : head.find('>', open);
    if (close == std::string::npos) return false;
    std::string tag = head.substr(open, close - open);
    auto attribute = [&](const char* name, int& out) {
        // The leading space keeps stroke-width from passing for width. Attributes in single quotes
        // or after a line break are not found, and the size then counts as unknown.
        std::string key = std::string(" ") + name + "=\"";
        size_t at = tag.find(key);
        if (at == std::string::npos) return false;
        at += key.size();
        size_t end = tag.find('"', at);
        if (end == std::string::npos) return false;
        std::string v = tag.substr(at, end - at);
        if (v.size() > 2 && v.compare(v.size() - 2, 2, "px") == 0) v.resize(v.size() - 2);
        // "64px" has become 64 by now, while "100%" and "12.5" are refused. Six digits at most
        // keep stoi within int.
        if (v.empty() || v.size() > 6 || v.find_first_not_of("0123456789") != std::string::npos) return false;
        out = std::stoi(v);
        return out > 0;
    };
    // The width may already be stored when the height fails; use neither unless the result is
    // true.
    return attribute("width", w) && attribute("height", h);
}

std::shared_ptr<BitmapData> decodeImageLater(std::span<const uint8_t> bytes) {
    int w = 0, h = 0;
    if (!imageSize(bytes, w, h)) return decodeImage(bytes);
    return BitmapData::deferred(w, h, true, [bytes, w, h] {
        std::vector<uint32_t> px;
        int dw = 0, dh = 0;
        // The bitmap was created with the header's size, so pixels of another size would not fit
        // it.
        if (!decodePixels(bytes, 0, 0, px, dw, dh) || dw != w || dh != h) {
            std::fprintf(stderr, "a picture did not decode to its header's size; drawing it transparent\n");
            return std::vector<uint32_t>();
        }
        return px;
    });
}

namespace {
// Decodes waiting pictures on one thread; joined when the program ends.
struct BackgroundDecoder {
    std::thread thread;
    std::atomic<bool> stop{false};
    ~BackgroundDecoder() {
        // The flag must be set before joining, as the worker's callback reads it to learn that it
        // should end. Destroying a thread still joinable would terminate the program.
        stop = true;
        if (thread.joinable()) thread.join();
    }
};
}  // namespace

void decodeWaitingImagesInBackground() {
    static BackgroundDecoder decoder;
    // A thread stays joinable after its work is done, so later calls do not start another.
    if (decoder.thread.joinable()) return;
    decoder.thread = std::thread([] {
        BitmapData::makeDeferredPixels([] { return !decoder.stop.load(); });
#ifdef __GLIBC__
        // Start-up's passing buffers (decoding, first uploads) are free now: give their pages back.
        malloc_trim(0);
#endif
    });
}

namespace {
void pngWrite(png_structp png, png_bytep data, png_size_t len) {
    // The io pointer is the output vector that encodePng registered; libpng delivers the file in
    // pieces, which are appended in order.
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + len);
}
// Memory needs no flushing, but a null callback would select libpng's default, which takes the io
// pointer for a FILE.
void pngFlush(png_structp) {}
}  // namespace

bool encodePng(const BitmapData& bmp, std::vector<uint8_t>& out) {
    out.clear();
    if (bmp.width() <= 0 || bmp.height() <= 0) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // Created before setjmp, because a longjmp out of libpng runs no destructors for objects made
    // after it.
    std::vector<uint8_t> row(size_t(bmp.width()) * 4);
    // libpng reports errors by jumping back here with a non-zero value; the partial output is
    // dropped.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        out.clear();
        return false;
    }
    png_set_write_fn(png, &out, pngWrite, pngFlush);
    png_set_IHDR(png, info, png_uint_32(bmp.width()), png_uint_32(bmp.height()), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 3);
    png_write_info(png, info);
    for (int y = 0; y < bmp.height(); ++y) {
        const uint32_t* p = bmp.pixels() + size_t(y) * bmp.width();
        for (int x = 0; x < bmp.width(); ++x) {
            uint32_t c = p[x];
            // An opaque bitmap's stored alpha byte is ignored and written as 255.
            if (!bmp.transparent()) c |= 0xFF000000u;
            // ARGB word to RGBA bytes: 0x80FF4020 becomes FF 40 20 80.
            row[size_t(x) * 4 + 0] = uint8_t(c >> 16);
            row[size_t(x) * 4 + 1] = uint8_t(c >> 8);
            row[size_t(x) * 4 + 2] = uint8_t(c);
            row[size_t(x) * 4 + 3] = uint8_t(c >> 24);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool writePng(const BitmapData& bmp, const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!encodePng(bmp, bytes)) return false;
    // Beside the target, so the rename stays within one file system and an existing picture is not
    // truncated during the write.
    std::string tmp = path + ".tmp";
    {
        // The inner block closes the file before it is renamed.
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        if (!f) return false;
        f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!f) return false;
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

}  // namespace pf
