#pragma once
// Showing part of the window: on GLX with GLX_MESA_copy_sub_buffer a rectangle
// of the back buffer is copied to the window without a swap, so the back buffer
// keeps the whole picture and a small change costs a small copy. A software GL
// driver would otherwise blend every pixel of the window each frame.
#include <memory>

struct SDL_Window;

namespace pf {

class PartialPresent {
public:
    // Null when the window's GL is not GLX or lacks the extension (then swap as usual).
    // Call with the renderer's GL context current.
    static std::unique_ptr<PartialPresent> forWindow(SDL_Window* window);
    ~PartialPresent();
    // Shows the rectangle (pixels, top-left origin) of a back buffer windowHeight pixels high.
    void show(int x, int y, int w, int h, int windowHeight);

    struct Impl;

private:
    explicit PartialPresent(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> mImpl;
};

}  // namespace pf
