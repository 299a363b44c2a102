#pragma once
// RenderTarget on an SDL_Renderer: bitmaps become textures (uploaded when their
// version changes, shared by copies of one unwritten picture, dropped when the
// bitmaps die; one texel for a bitmap of one colour), vector graphics are rasterised
// in software at the device scale and drawn as textures, colour transforms are
// vertex colour modulation plus an additive pass for offsets.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/Display.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace pf {

class SdlRenderTarget : public RenderTarget {
public:
    explicit SdlRenderTarget(SDL_Renderer* r) : mRenderer(r) {}
    ~SdlRenderTarget() override;
    void drawBitmap(const BitmapData& bmp, const Matrix& m, float alpha, const ColorTransform& ct,
                    bool smoothing) override;
    void drawGraphics(const Graphics& g, const Matrix& m, float alpha, const ColorTransform& ct) override;
    // Frees the textures of bitmaps that no longer exist.
    void sweep();
    void clear();
    size_t textureCount() const { return mTextures.size(); }

private:
    struct Entry {
        // The bitmaps drawn with it: copies of one unwritten picture share one texture.
        std::vector<std::weak_ptr<void>> users;
        uint64_t lastUser = 0;
        SDL_Texture* tex = nullptr;
        SDL_Texture* silhouette = nullptr;  // white with the bitmap's alpha, for colour offsets
        uint64_t version = 0, silhouetteVersion = 0;
        int scaleMode = -1, silhouetteScaleMode = -1;  // as last set on the textures
        int w = 0, h = 0;  // of the textures: 1 x 1 for a bitmap of one colour
        bool expired() const;
    };
    // Copies with a colour transform applied, for what vertex colours cannot do
    // (multipliers above 1, negative offsets); keyed by source and transform.
    struct Baked {
        std::weak_ptr<void> life;
        uint64_t version = 0;
        ColorTransform ct;
        std::shared_ptr<BitmapData> bitmap;
    };
    SDL_Renderer* mRenderer;
    std::unordered_map<uint64_t, Entry> mTextures;
    std::unordered_multimap<uint64_t, Baked> mBaked;
    const BitmapData* baked(const BitmapData& bmp, const ColorTransform& ct);
    Entry* entryFor(const BitmapData& bmp);
    SDL_Texture* silhouetteFor(Entry& e, const BitmapData& bmp);
    void setScaleMode(SDL_Texture* tex, int& current, bool smoothing);
};

}  // namespace pf
