#pragma once
// The window (or offscreen target), the frame loop and the input layer.
#include <functional>
#include <memory>
#include <string>

#include "platform/Display.h"

namespace pf {

struct AppOptions {
    std::string title = "InkSums";
    bool headless = false;      // offscreen video, no window shown
    int screenWidth = 0;        // 0: the display's size (windowed: maximised)
    int screenHeight = 0;
    bool fullscreen = false;
    bool virtualClock = false;  // frames and timers advance only through runFrames
    bool audio = true;
    bool drawFrames = false;    // headless: draw every frame as a window does (to check that drawing)
};

enum class PointerPhase { Down, Move, Up };

// Wakes the frame loop from its sleep (any thread): a message for the main thread waits.
void wakeFrameLoop();

class Application {
public:
    static Application& instance();
    bool init(const AppOptions& options);
    void shutdown();
    Stage& stage() { return Stage::instance(); }

    // Real-time loop at a fixed 60 Hz until quit(). A window not open yet opens first,
    // while buildFirstScreen (if given) builds what it shows on another thread: nothing
    // else touches the display tree meanwhile.
    void run(const std::function<void()>& buildFirstScreen = nullptr);
    void quit();
    // One frame: input, worker messages, sounds, due timers, enterFrame, render.
    void runFrame();
    // Virtual clock: advances ms in frames of 1000/60 ms, running each.
    void runFor(double ms);

    // Input in stage (screen pixel) coordinates, as the SDL layer delivers it.
    void injectPointer(PointerPhase phase, float stageX, float stageY, int pointerId = 0);
    void injectKey(int keyCode);
    void injectFocusLost();
    void injectResize(int width, int height);

    // The screen as last rendered, at the screen size.
    std::shared_ptr<BitmapData> screenshot();
    // Draws what changed on the stage and presents it now (headless frames draw only on demand).
    void renderNow();
    // Pixels in which the picture kept by drawing only what changed differs from
    // drawing the whole stage afresh (0 when they agree).
    long redrawDifference();
    const std::string& rendererName() const;
    uint64_t frameCount() const;
    uint64_t drawnFrameCount() const;  // frames that drew anything

    struct Impl;
private:
    Application();
    ~Application();
    std::unique_ptr<Impl> mImpl;
};

}  // namespace pf
