#include "platform/Application.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <thread>

#include "platform/FrameRecord.h"
#include "platform/Image.h"
#include "platform/PartialPresent.h"
#include "platform/Raster.h"
#include "platform/SdlRenderer.h"
#include "platform/Sound.h"
#include "platform/System.h"
#include "platform/Time.h"
#include "platform/Worker.h"

namespace pf {

namespace {
constexpr double kFrameMs = 1000.0 / 60.0;
// The longest sleep of a loop with nothing to do, in case of a waker not thought of.
constexpr double kMaxIdleMs = 100;
std::atomic<Uint32> gWakeEvent{0};  // SDL event type that wakes the loop; 0 before init

struct PointerState {
    std::weak_ptr<DisplayObject> hover;   // the object under the pointer
    std::weak_ptr<DisplayObject> press;   // where it went down, while down
    bool down = false;
    float x = 0, y = 0;
};

std::shared_ptr<DisplayObject> lockOf(DisplayObject* o) { return o ? o->weak_from_this().lock() : nullptr; }

// Dispatches a pointer event at target and bubbles it through the parents.
void bubble(DisplayObject* target, MouseEvent& e) {
    std::vector<std::shared_ptr<DisplayObject>> path;
    for (DisplayObject* o = target; o; o = o->parent()) {
        auto p = lockOf(o);
        if (p) path.push_back(p);
    }
    e.target = target;
    for (auto& o : path) {
        Point l = o->globalToLocal({e.stageX, e.stageY});
        e.localX = l.x;
        e.localY = l.y;
        o->invokeListeners(e);
        if (e.propagationStopped()) break;
    }
}
}  // namespace

struct Application::Impl {
    AppOptions options;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    // The picture, kept between frames so that only what changed is drawn again;
    // copied to the window to present it.
    SDL_Texture* frameTex = nullptr;
    int frameW = 0, frameH = 0;
    std::vector<DrawOp> lastFrame;  // what it shows
    uint32_t lastColor = 0;
    std::unique_ptr<SdlRenderTarget> target;
    std::unique_ptr<PartialPresent> partial;  // null: each present swaps the whole picture
    std::string rendererName = "none";
    uint64_t frames = 0;
    uint64_t checkedCalls = ~uint64_t(0);  // listener calls when the tree was last looked at
    uint64_t drawnFrames = 0;
    bool firstShown = false;
    bool running = false;
    bool sdlVideo = false;
    double virtualRemainder = 0;

    std::map<int, PointerState> pointers;
    std::map<SDL_FingerID, int> fingers;  // SDL finger -> pointer id
    std::vector<std::weak_ptr<SimpleButton>> litButtons;  // buttons shown over or down
    SDL_Cursor* handCursor = nullptr;
    bool handShown = false;

    bool pollEvents(Application& app);  // true when any event came
    bool mayIdle() const;
    void pointer(PointerPhase phase, float x, float y, int id, bool mouse);
    void updateButtons(bool mouse);
    bool openWindow(int w, int h);  // and its renderer
    bool openWindowWhileBuilding(const std::function<void()>& build);
    bool createRenderer();
    bool render(bool full);  // false when nothing was drawn
    bool ensureFrame();       // true when the picture is new
    void present(const std::vector<PixelBox>& areas);
    void presentWhole() { present({PixelBox{0, 0, frameW, frameH}}); }
    std::shared_ptr<BitmapData> readFrame();
    void resized(int w, int h);
    int pointerIdForFinger(SDL_FingerID f, bool create);
};

namespace {
// For the measuring tool: the monotonic time of the first picture shown, when asked for.
void reportFirstFrame() {
    const char* want = SDL_getenv("INKSUMS_REPORT_FIRST_FRAME");
    if (!want || !*want || *want == '0') return;
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    std::fprintf(stderr, "InkSums: first frame presented at %.3f ms\n", double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6);
    std::fflush(stderr);
}
}  // namespace

void wakeFrameLoop() {
    Uint32 type = gWakeEvent.load();
    if (!type) return;
    SDL_Event e{};
    e.type = type;
    SDL_PushEvent(&e);
}

Application& Application::instance() {
    static auto* app = new Application();  // lives for the whole run
    return *app;
}

Application::Application() : mImpl(std::make_unique<Impl>()) {}
Application::~Application() { shutdown(); }

bool Application::init(const AppOptions& options) {
    Impl& d = *mImpl;
    if (d.window || d.renderer) shutdown();
    d.options = options;
    if (options.headless) {
        // Tests may choose dummy (software only); otherwise offscreen GL.
        const char* drv = SDL_getenv("SDL_VIDEODRIVER");
        if (!drv || !*drv) SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
        SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    }
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr, "SDL_Init failed: %s\n", SDL_GetError());
        return false;
    }
    d.sdlVideo = true;
    if (!gWakeEvent.load()) {
        Uint32 type = SDL_RegisterEvents(1);
        if (type != Uint32(-1)) gWakeEvent = type;
    }
    if (!options.headless) {
        // Without a display SDL falls back to a driver that shows nothing: the game would run unseen.
        const char* chosen = SDL_GetCurrentVideoDriver();
        const char* asked = SDL_getenv("SDL_VIDEODRIVER");
        const bool invisible = chosen && (SDL_strcmp(chosen, "offscreen") == 0 || SDL_strcmp(chosen, "dummy") == 0);
        if (invisible && !(asked && SDL_strcasecmp(asked, chosen) == 0)) {
            std::fprintf(stderr, "No display: the window could not be opened (SDL found only its '%s' video driver; "
                                 "is DISPLAY or WAYLAND_DISPLAY set?)\n", chosen);
            shutdown();
            return false;
        }
    }
    if (!TTF_WasInit()) TTF_Init();

    int w = options.screenWidth, h = options.screenHeight;
    SDL_DisplayMode mode;
    if (w <= 0 || h <= 0) {
        if (!options.headless && SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0) {
            w = mode.w;
            h = mode.h;
        } else {
            w = 1280;
            h = 800;
        }
    }
    Stage& st = Stage::instance();
    st.stageWidth = w;
    st.stageHeight = h;
    sys::setScreenSize(w, h);
    // A window opens when the program starts running, while its first screen is built.
    if (options.headless && !d.openWindow(w, h)) return false;

    if (options.virtualClock) Clock::instance().useVirtual(true);
    if (options.audio) audio::init();
    return true;
}

void Application::shutdown() {
    Impl& d = *mImpl;
    d.target.reset();
    d.partial.reset();
    if (d.frameTex) SDL_DestroyTexture(d.frameTex);
    d.frameTex = nullptr;
    d.frameW = d.frameH = 0;
    d.lastFrame.clear();
    d.checkedCalls = ~uint64_t(0);
    if (d.renderer) SDL_DestroyRenderer(d.renderer);
    if (d.window) SDL_DestroyWindow(d.window);
    d.renderer = nullptr;
    d.window = nullptr;
    d.rendererName = "none";
    if (d.options.audio) audio::shutdown();
    if (d.sdlVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    d.sdlVideo = false;
}

void Application::run(const std::function<void()>& buildFirstScreen) {
    Impl& d = *mImpl;
    if (!d.window && d.sdlVideo) {
        if (!d.openWindowWhileBuilding(buildFirstScreen)) return;
    } else if (buildFirstScreen) {
        buildFirstScreen();
    }
    d.running = true;
    Uint64 freq = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    double acc = kFrameMs;
    while (d.running) {
        Uint64 now = SDL_GetPerformanceCounter();
        acc += double(now - last) * 1000.0 / double(freq);
        last = now;
        // After a stall, catch up a little but never spiral.
        if (acc > 4 * kFrameMs) acc = 4 * kFrameMs;
        if (acc >= kFrameMs) {
            acc -= kFrameMs;
            if (Clock::instance().isVirtual()) Clock::instance().advance(kFrameMs);
            runFrame();
        } else {
            // Sleep to the next frame rather than spin: a still screen costs (almost) nothing.
            double wait = kFrameMs - acc;
            if (d.mayIdle()) {
                // Nothing runs each frame: sleep until input, a worker's message or the next timer.
                Clock& clock = Clock::instance();
                double until = clock.nextDueMs() - clock.nowMs();
                if (until > wait) {
                    SDL_WaitEventTimeout(nullptr, int(std::ceil(std::min(until, kMaxIdleMs))));
                    last = SDL_GetPerformanceCounter();
                    acc = kFrameMs;  // the frame runs at once; the 60 Hz steps start from here
                    continue;
                }
            }
            SDL_Delay(Uint32(std::max(1.0, std::floor(wait))));
        }
    }
}

void Application::quit() { mImpl->running = false; }

void Application::runFrame() {
    Impl& d = *mImpl;
    const bool input = d.sdlVideo && d.pollEvents(*this);
    Worker::pumpMainThread();
    audio::pump();
    Clock::instance().runDueTimers();
    dispatchEnterFrame();
    ++d.frames;
    // A frame that would show the same picture draws and presents nothing. Headless
    // runs draw only when a screenshot asks (the picture is the same), unless told to.
    if (!d.options.headless || d.options.drawFrames) {
        // No event and no listener since the last look: nothing has changed the tree.
        if (input || listenerCallCount() != d.checkedCalls) d.render(false);
        d.checkedCalls = listenerCallCount();
    }
}

void Application::runFor(double ms) {
    Impl& d = *mImpl;
    d.virtualRemainder += ms;
    while (d.virtualRemainder >= kFrameMs - 1e-6) {
        d.virtualRemainder -= kFrameMs;
        if (Clock::instance().isVirtual()) Clock::instance().advance(kFrameMs);
        runFrame();
    }
    if (d.virtualRemainder < 0) d.virtualRemainder = 0;
}

void Application::injectPointer(PointerPhase phase, float stageX, float stageY, int pointerId) {
    mImpl->pointer(phase, stageX, stageY, pointerId, false);
}

void Application::injectKey(int keyCode) {
    KeyboardEvent e(KeyboardEvent::KEY_DOWN, true);
    e.keyCode = keyCode;
    Stage& st = Stage::instance();
    auto keep = lockOf(&st);
    e.target = &st;
    st.invokeListeners(e);
    KeyboardEvent up(KeyboardEvent::KEY_UP, true);
    up.keyCode = keyCode;
    up.target = &st;
    st.invokeListeners(up);
    // An unhandled back key leaves the program, as on a phone.
    if (keyCode == Keys::BACK && !e.isDefaultPrevented() && !mImpl->options.headless && mImpl->running) quit();
}

void Application::injectFocusLost() {
    Event e(Event::DEACTIVATE);
    Stage::instance().dispatchEvent(e);
}

void Application::injectResize(int width, int height) {
    Impl& d = *mImpl;
    if (d.window) SDL_SetWindowSize(d.window, width, height);
    d.resized(width, height);
}

std::shared_ptr<BitmapData> Application::screenshot() {
    Impl& d = *mImpl;
    Stage& st = Stage::instance();
    int w = std::max(1, st.stageWidth), h = std::max(1, st.stageHeight);
    if (!d.renderer) {
        // No window: draw the stage in software.
        auto bmp = std::make_shared<BitmapData>(w, h, false, 0xFF000000u | st.color);
        SoftwareTarget t(*bmp);
        st.render(t, st.localMatrix(), st.alpha, st.colorTransform);
        return bmp;
    }
    d.render(true);
    if (!d.frameTex) return nullptr;
    return d.readFrame();
}

void Application::renderNow() {
    Impl& d = *mImpl;
    if (!d.renderer) return;
    if (!d.render(false) || !d.options.headless) return;
    // Wait for the picture: reading a pixel finishes the frame's drawing.
    uint32_t px;
    SDL_Rect one{0, 0, 1, 1};
    SDL_SetRenderTarget(d.renderer, d.frameTex);
    SDL_RenderReadPixels(d.renderer, &one, SDL_PIXELFORMAT_ARGB8888, &px, 4);
}

long Application::redrawDifference() {
    Impl& d = *mImpl;
    if (!d.renderer) return 0;
    d.render(false);
    if (!d.frameTex) return 0;
    auto kept = d.readFrame();
    d.render(true);
    auto whole = d.readFrame();
    long differ = 0;
    // A pixel counts when a channel is more than one unit apart: some GL drivers
    // (softpipe) draw the same ink a unit apart in a partial and a whole redraw;
    // a stale or missed area is far further off.
    auto apart = [](uint32_t a, uint32_t b) {
        for (int k = 0; k < 32; k += 8)
            if (std::abs(int((a >> k) & 0xFF) - int((b >> k) & 0xFF)) > 1) return true;
        return false;
    };
    for (int i = 0, n = kept->width() * kept->height(); i < n; ++i) differ += apart(kept->pixels()[i], whole->pixels()[i]);
    return differ;
}

const std::string& Application::rendererName() const { return mImpl->rendererName; }
uint64_t Application::frameCount() const { return mImpl->frames; }
uint64_t Application::drawnFrameCount() const { return mImpl->drawnFrames; }

// ---------------------------------------------------------------- Impl

bool Application::Impl::createRenderer() {
    Uint32 rflags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    if (!options.headless) rflags |= SDL_RENDERER_PRESENTVSYNC;
    renderer = SDL_CreateRenderer(window, -1, rflags);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        std::fprintf(stderr, "SDL_CreateRenderer failed: %s\n", SDL_GetError());
        return false;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0 && info.name) rendererName = info.name;
    // An unavailable driver hint falls back silently: say so.
    const char* wanted = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (wanted && *wanted && SDL_strcasecmp(wanted, rendererName.c_str()) != 0)
        std::fprintf(stderr, "renderer '%s' asked for, '%s' in use\n", wanted, rendererName.c_str());
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    target = std::make_unique<SdlRenderTarget>(renderer);
    if (!options.headless && rendererName == "opengl") partial = PartialPresent::forWindow(window);
    return true;
}

namespace {
// Records the pictures a frame would draw.
struct PictureList : RenderTarget {
    std::vector<const BitmapData*> pictures;
    void drawBitmap(const BitmapData& bmp, const Matrix&, float, const ColorTransform&, bool) override {
        pictures.push_back(&bmp);
    }
    void drawGraphics(const Graphics&, const Matrix&, float, const ColorTransform&) override {}
};
}  // namespace

bool Application::Impl::openWindow(int w, int h) {
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.headless) flags |= SDL_WINDOW_HIDDEN;
    else if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    else if (options.screenWidth <= 0) flags |= SDL_WINDOW_MAXIMIZED;
    // Flat 2D drawing tests no depth: a window without a depth buffer saves a screenful of memory.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    // Made for GL at once: the GL renderer would otherwise make the window again.
    if (!options.headless)
        window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                  flags | SDL_WINDOW_OPENGL);
    if (!window)
        window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window) {
        std::fprintf(stderr, "SDL_CreateWindow failed: %s\n", SDL_GetError());
        return false;
    }
    return createRenderer();
}

bool Application::Impl::openWindowWhileBuilding(const std::function<void()>& build) {
    const int w = Stage::instance().stageWidth, h = Stage::instance().stageHeight;
    // The GL driver takes long to load; meanwhile another thread builds the first screen
    // and decodes the pictures it shows (on more threads).
    std::thread builder([&] {
        if (build) build();
        Stage& st = Stage::instance();
        PictureList first;
        st.render(first, st.localMatrix(), st.alpha, st.colorTransform);
        int threads = int(std::clamp(std::thread::hardware_concurrency() / 2, 1u, 4u));
        BitmapData::makeAhead(BitmapData::waitingSources(first.pictures), threads);
    });
    bool ok = openWindow(w, h);
    builder.join();
    if (ok) {
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(renderer, &ow, &oh);
        resized(ow, oh);
    }
    return ok;
}

bool Application::Impl::ensureFrame() {
    Stage& st = Stage::instance();
    int w = std::max(1, st.stageWidth), h = std::max(1, st.stageHeight);
    if (!options.headless) SDL_GetRendererOutputSize(renderer, &w, &h);
    if (frameTex && frameW == w && frameH == h) return false;
    if (frameTex) SDL_DestroyTexture(frameTex);
    frameTex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (frameTex) SDL_SetTextureBlendMode(frameTex, SDL_BLENDMODE_NONE);
    frameW = w;
    frameH = h;
    return true;
}

bool Application::Impl::render(bool full) {
    if (!renderer) return false;
    Stage& st = Stage::instance();
    if (ensureFrame() || st.color != lastColor) full = true;
    if (!frameTex) return false;
    FrameRecorder rec(frameW, frameH);
    st.render(rec, st.localMatrix(), st.alpha, st.colorTransform);
    std::vector<PixelBox> areas;
    if (full) areas = {PixelBox{0, 0, frameW, frameH}};
    else areas = changedAreas(lastFrame, rec.ops, frameW, frameH);
    // SDL's software renderer samples a clipped quad a little differently at the clip's
    // edge: there a change redraws the whole picture (a still one still draws nothing).
    if (!areas.empty() && rendererName == "software") areas = {PixelBox{0, 0, frameW, frameH}};
    lastFrame = std::move(rec.ops);
    lastColor = st.color;
    if (areas.empty()) return false;  // the picture would be the same: draw nothing
    ++drawnFrames;
    target->sweep();
    SDL_SetRenderTarget(renderer, frameTex);
    for (const PixelBox& box : areas) {
        SDL_Rect r{box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0};
        SDL_RenderSetClipRect(renderer, &r);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, Uint8(st.color >> 16), Uint8(st.color >> 8), Uint8(st.color), 255);
        SDL_RenderFillRect(renderer, &r);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        for (const DrawOp& op : lastFrame) {
            if (!op.box.intersects(box)) continue;
            if (op.graphics) target->drawGraphics(*op.graphics, op.m, op.alpha, op.ct);
            else if (!op.life.expired()) target->drawBitmap(*op.bitmap, op.m, op.alpha, op.ct, op.smoothing);
        }
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    // Pointers into the tree are good for this frame only.
    for (DrawOp& op : lastFrame) op.bitmap = nullptr, op.graphics = nullptr;
    if (!options.headless) present(areas);
    return true;
}

void Application::Impl::present(const std::vector<PixelBox>& areas) {
    SDL_SetRenderTarget(renderer, nullptr);
    if (partial) {
        // The back buffer is never swapped: it holds the last picture, so the changed areas suffice.
        for (const PixelBox& box : areas) {
            SDL_Rect r{box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0};
            SDL_RenderCopy(renderer, frameTex, &r, &r);
        }
        SDL_RenderFlush(renderer);
        for (const PixelBox& box : areas) partial->show(box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0, frameH);
    } else {
        SDL_RenderCopy(renderer, frameTex, nullptr, nullptr);
        SDL_RenderPresent(renderer);
    }
    if (!firstShown) {
        firstShown = true;
        reportFirstFrame();
        // The first screen is up: the pictures of the others decode meanwhile, off the frame loop.
        decodeWaitingImagesInBackground();
    }
}

std::shared_ptr<BitmapData> Application::Impl::readFrame() {
    auto bmp = std::make_shared<BitmapData>(frameW, frameH, false, 0xFF000000u);
    SDL_SetRenderTarget(renderer, frameTex);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, bmp->pixels(), frameW * 4) != 0)
        std::fprintf(stderr, "SDL_RenderReadPixels failed: %s\n", SDL_GetError());
    if (!options.headless) SDL_SetRenderTarget(renderer, nullptr);
    for (int i = 0, n = frameW * frameH; i < n; ++i) bmp->pixels()[i] |= 0xFF000000u;
    bmp->markChanged();
    return bmp;
}

void Application::Impl::resized(int w, int h) {
    Stage& st = Stage::instance();
    int ow = w, oh = h;
    if (renderer && !options.headless) SDL_GetRendererOutputSize(renderer, &ow, &oh);
    if (ow <= 0 || oh <= 0) { ow = w; oh = h; }
    if (ow == st.stageWidth && oh == st.stageHeight) return;
    checkedCalls = ~uint64_t(0);
    st.stageWidth = ow;
    st.stageHeight = oh;
    sys::setScreenSize(ow, oh);
    Event e(Event::RESIZE);
    st.dispatchEvent(e);
}

int Application::Impl::pointerIdForFinger(SDL_FingerID f, bool create) {
    auto it = fingers.find(f);
    if (it != fingers.end()) return it->second;
    if (!create) return -1;
    // The lowest free id: the first finger is the primary pointer, a second one is 1.
    int id = 0;
    for (;; ++id) {
        bool used = false;
        for (auto& [k, v] : fingers) used = used || v == id;
        if (!used) break;
    }
    fingers[f] = id;
    return id;
}

bool Application::Impl::mayIdle() const {
    if (Clock::instance().isVirtual() || enterFrameListened() || audio::playing() || !window) return false;
    // SDL waits for events of a shown window only; otherwise it would poll every millisecond.
    return !(SDL_GetWindowFlags(window) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED));
}

bool Application::Impl::pollEvents(Application& app) {
    SDL_Event ev;
    bool any = false;
    int winW = 1, winH = 1;
    if (window) SDL_GetWindowSize(window, &winW, &winH);
    Stage& st = Stage::instance();
    float kx = float(st.stageWidth) / float(std::max(1, winW)), ky = float(st.stageHeight) / float(std::max(1, winH));
    while (SDL_PollEvent(&ev)) {
        any = true;
        switch (ev.type) {
            case SDL_QUIT: app.quit(); break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
                pointer(ev.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up, float(ev.button.x) * kx,
                        float(ev.button.y) * ky, 0, true);
                break;
            case SDL_MOUSEMOTION:
                if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
                pointer(PointerPhase::Move, float(ev.motion.x) * kx, float(ev.motion.y) * ky, 0, true);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                int id = pointerIdForFinger(ev.tfinger.fingerId, ev.type == SDL_FINGERDOWN);
                if (id < 0) break;
                float x = ev.tfinger.x * float(st.stageWidth), y = ev.tfinger.y * float(st.stageHeight);
                PointerPhase ph = ev.type == SDL_FINGERDOWN ? PointerPhase::Down
                                  : ev.type == SDL_FINGERUP ? PointerPhase::Up
                                                            : PointerPhase::Move;
                pointer(ph, x, y, id, false);
                if (ev.type == SDL_FINGERUP) fingers.erase(ev.tfinger.fingerId);
                break;
            }
            case SDL_KEYDOWN: {
                if (ev.key.repeat) break;
                SDL_Keycode k = ev.key.keysym.sym;
                int code = 0;
                if (k == SDLK_ESCAPE || k == SDLK_AC_BACK) code = Keys::BACK;
                else if (k == SDLK_MENU || k == SDLK_APPLICATION) code = Keys::MENU;
                else if (k >= 'a' && k <= 'z') code = int(k) - 'a' + 'A';
                else if (k == SDLK_RETURN || k == SDLK_KP_ENTER) code = Keys::ENTER;
                else if (k > 0 && k < 128) code = int(k);
                if (code) app.injectKey(code);
                break;
            }
            case SDL_WINDOWEVENT:
                if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) app.injectFocusLost();
                else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    Event e(Event::ACTIVATE);
                    Stage::instance().dispatchEvent(e);
                } else if (ev.window.event == SDL_WINDOWEVENT_EXPOSED) {
                    // The window lost its pixels: show the kept picture again.
                    if (frameTex && renderer) presentWhole();
                } else if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    resized(ev.window.data1, ev.window.data2);
                } else if (ev.window.event == SDL_WINDOWEVENT_LEAVE) {
                    Event leave(Event::POINTER_LEAVE);
                    Stage::instance().dispatchEvent(leave);
                    auto it = pointers.find(0);
                    if (it != pointers.end() && !it->second.down) {
                        auto old = it->second.hover.lock();
                        it->second.hover.reset();
                        if (old) {
                            MouseEvent out(MouseEvent::MOUSE_OUT, true);
                            out.stageX = it->second.x;
                            out.stageY = it->second.y;
                            bubble(old.get(), out);
                        }
                        updateButtons(true);
                    }
                }
                break;
            case SDL_APP_WILLENTERBACKGROUND: app.injectFocusLost(); break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET: lastFrame.clear(); break;  // draw everything again
            default: break;
        }
    }
    return any;
}

void Application::Impl::pointer(PointerPhase phase, float x, float y, int id, bool mouse) {
    Stage& st = Stage::instance();
    PointerState& ps = pointers[id];
    ps.x = x;
    ps.y = y;
    updateDrag(x, y, id);
    Point sl = st.globalToLocal({x, y});
    DisplayObject* hit = st.pointerTarget(sl.x, sl.y);
    std::shared_ptr<DisplayObject> target = lockOf(hit ? hit : &st);

    auto make = [&](const char* type) {
        MouseEvent e(type, true);
        e.stageX = x;
        e.stageY = y;
        e.pointerId = id;
        return e;
    };
    // Leaving an object, or passing onto one above it.
    std::shared_ptr<DisplayObject> old = ps.hover.lock();
    if (old != target) {
        if (old) {
            MouseEvent out = make(MouseEvent::MOUSE_OUT);
            bubble(old.get(), out);
        }
        ps.hover = target;
        if (target) {
            MouseEvent over = make(MouseEvent::MOUSE_OVER);
            bubble(target.get(), over);
        }
    }
    switch (phase) {
        case PointerPhase::Move: {
            MouseEvent e = make(MouseEvent::MOUSE_MOVE);
            bubble(target.get(), e);
            break;
        }
        case PointerPhase::Down: {
            ps.down = true;
            ps.press = target;
            MouseEvent e = make(MouseEvent::MOUSE_DOWN);
            bubble(target.get(), e);
            break;
        }
        case PointerPhase::Up: {
            std::shared_ptr<DisplayObject> pressed = ps.press.lock();
            ps.down = false;
            ps.press.reset();
            MouseEvent e = make(MouseEvent::MOUSE_UP);
            bubble(target.get(), e);
            // A click needs the press and the release on the same object.
            if (pressed && pressed == target) {
                MouseEvent c = make(MouseEvent::CLICK);
                bubble(target.get(), c);
            }
            break;
        }
    }
    if (id == 0) updateButtons(mouse);
}

void Application::Impl::updateButtons(bool mouse) {
    if (mouse && window && !options.headless) {
        // A hand over buttons, as on the web.
        bool hand = false;
        auto it0 = pointers.find(0);
        if (it0 != pointers.end())
            if (auto h = it0->second.hover.lock())
                for (DisplayObject* o = h.get(); o && !hand; o = o->parent()) {
                    if (auto* b = dynamic_cast<SimpleButton*>(o)) hand = b->enabled && b->useHandCursor;
                    else if (auto* sp = dynamic_cast<Sprite*>(o)) hand = sp->buttonMode;
                }
        if (hand != handShown) {
            if (!handCursor) handCursor = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
            SDL_SetCursor(hand && handCursor ? handCursor : SDL_GetDefaultCursor());
            handShown = hand;
        }
    }
    for (auto& w : litButtons)
        if (auto b = w.lock()) b->setState(SimpleButton::State::Up);
    litButtons.clear();
    auto it = pointers.find(0);
    if (it == pointers.end()) return;
    PointerState& ps = it->second;
    auto hover = std::dynamic_pointer_cast<SimpleButton>(ps.hover.lock());
    auto press = std::dynamic_pointer_cast<SimpleButton>(ps.press.lock());
    if (ps.down) {
        if (press && press == hover && press->enabled) {
            press->setState(SimpleButton::State::Down);
            litButtons.push_back(press);
        }
    } else if (mouse && hover && hover->enabled) {
        hover->setState(SimpleButton::State::Over);
        litButtons.push_back(hover);
    }
}

}  // namespace pf
