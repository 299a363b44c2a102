// Frame cost of the renderer: a 1280 x 800 stage of 300 textured sprites
// (rotated, a third of them tinted), drawn offscreen and presented.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "platform/Application.h"
#include "platform/Display.h"
#include "platform/Random.h"

namespace {
// The static local runs the setup once per process; later calls return the stored result, so a
// failed init is not retried.
bool initApp() {
    static bool ok = [] {
        pf::AppOptions o;
        o.headless = true;
        o.screenWidth = 1280;
        o.screenHeight = 800;
        o.audio = false;
        return pf::Application::instance().init(o);
    }();
    return ok;
}

// Replaces whatever the stage holds. The fixed seed is set before any position or angle is drawn,
// so repeated runs measure the same layout.
void buildScene(int count, bool graphics) {
    pf::Stage& st = pf::Stage::instance();
    st.removeChildren();
    pf::seedRandom(42);
    auto tex = std::make_shared<pf::BitmapData>(64, 64, true, 0);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            int dx = x - 32, dy = y - 32;
            // Opaque disc on a clear ground: at x = 32, y = 3 gives 841 < 900 and is opaque, while
            // y = 2 gives 900 and stays clear.
            uint32_t a = dx * dx + dy * dy < 30 * 30 ? 0xFF000000u : 0;
            // 63 * 4 = 252, so neither ramp spills into the next colour channel.
            tex->setPixel32(x, y, a | uint32_t((x * 4) << 16) | uint32_t((y * 4) << 8) | 0x80);
        }
    for (int i = 0; i < count; ++i) {
        std::shared_ptr<pf::DisplayObject> o;
        // Odd indices become vector shapes, so 300 objects split into 150 shapes and 150 bitmaps
        // sharing one texture.
        if (graphics && i % 2) {
            auto s = std::make_shared<pf::Shape>();
            s->graphics.lineStyle(3, 0x202020);
            s->graphics.beginFill(0x3080C0);
            s->graphics.drawRoundRect(-32, -32, 64, 64, 20);
            o = s;
        } else {
            o = std::make_shared<pf::Bitmap>(tex, true);
        }
        o->x = float(pf::random() * 1280);
        o->y = float(pf::random() * 800);
        o->rotation = float(pf::random() * 360);
        // Of 300 objects, 100 get setColor, 100 have red halved and 100 stay untouched. As 2 and 3
        // share no factor, shapes and bitmaps each get all three treatments.
        if (i % 3 == 0) o->colorTransform.setColor(0x40A040);
        if (i % 3 == 1) o->colorTransform.redMultiplier = 0.5f;
        st.addChild(o);
    }
}

void BM_Frame300Sprites(benchmark::State& state) {
    if (!initApp()) {
        state.SkipWithError("no renderer");
        return;
    }
    buildScene(300, false);
    auto& app = pf::Application::instance();
    app.renderNow();  // uploads
    for (auto _ : state) {
        // Turning every child gives each frame new transforms to draw.
        for (auto& c : pf::Stage::instance().children()) c->rotation += 1;
        app.renderNow();
    }
    state.SetLabel(app.rendererName());
    pf::Stage::instance().removeChildren();
}
BENCHMARK(BM_Frame300Sprites)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Frame300SpritesAndShapes(benchmark::State& state) {
    if (!initApp()) {
        state.SkipWithError("no renderer");
        return;
    }
    buildScene(300, true);
    auto& app = pf::Application::instance();
    // Drawn once before the loop to keep first-frame work out of the timing.
    app.renderNow();
    for (auto _ : state) {
        for (auto& c : pf::Stage::instance().children()) c->rotation += 1;
        app.renderNow();
    }
    state.SetLabel(app.rendererName());
    pf::Stage::instance().removeChildren();
}
BENCHMARK(BM_Frame300SpritesAndShapes)->Unit(benchmark::kMillisecond)->UseRealTime();

// The software path: the same 300 sprites drawn into a bitmap (BitmapData::draw).
void BM_SoftwareDraw300Sprites(benchmark::State& state) {
    // Needs no initApp, since it draws into its own bitmap. That bitmap isn't cleared between
    // passes; the unmoving scene is drawn over the last result.
    buildScene(300, false);
    pf::BitmapData out(1280, 800, false, 0xFFFFFFFF);
    for (auto _ : state) out.draw(pf::Stage::instance());
    pf::Stage::instance().removeChildren();
}
BENCHMARK(BM_SoftwareDraw300Sprites)->Unit(benchmark::kMillisecond);
}  // namespace
