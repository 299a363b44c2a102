/*
 * Copies a rectangle of a window's back buffer to the screen without swapping the whole buffer,
 * using a GLX extension on X11. forWindow needs the window's GL context to be current and returns
 * null if a check fails, so callers must have another way to present. show then uses the entry
 * point and handles found there.
 */
#include "platform/PartialPresent.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstring>

namespace pf {

#if defined(SDL_VIDEO_DRIVER_X11)
struct PartialPresent::Impl {
    using CopySubBuffer = void (*)(Display*, unsigned long, int, int, int, int);
    CopySubBuffer copy = nullptr;
    // Display and window are borrowed from SDL, so this object must not be used after the window
    // is gone.
    Display* display = nullptr;
    unsigned long drawable = 0;
};

std::unique_ptr<PartialPresent> PartialPresent::forWindow(SDL_Window* window) {
    if (!window || !SDL_GL_GetCurrentContext()) return nullptr;
    SDL_SysWMinfo info;
    // SDL reads the version from the struct to know its layout, so it must be set before the
    // query.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
    using QueryExtensions = const char* (*)(Display*, int);
    using CurrentDrawable = unsigned long (*)();
    auto query = reinterpret_cast<QueryExtensions>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
    auto current = reinterpret_cast<CurrentDrawable>(SDL_GL_GetProcAddress("glXGetCurrentDrawable"));
    if (!query || !current) return nullptr;
    // GLX hands out entry points for any name: the extension string decides.
    const char* all = query(info.info.x11.display, DefaultScreen(info.info.x11.display));
    const char* name = "GLX_MESA_copy_sub_buffer";
    bool listed = false;
    for (const char* p = all; p && (p = std::strstr(p, name)); p += std::strlen(name)) {
        char after = p[std::strlen(name)];
        // Accepts whole words only, since strstr also finds the name inside a longer one.
        if ((p == all || p[-1] == ' ') && (after == ' ' || after == '\0')) listed = true;
    }
    // The renderer's context draws on this window through GLX (not EGL).
    if (!listed || current() != info.info.x11.window) return nullptr;
    auto impl = std::make_unique<Impl>();
    impl->copy = reinterpret_cast<Impl::CopySubBuffer>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
    if (!impl->copy) return nullptr;
    impl->display = info.info.x11.display;
    impl->drawable = info.info.x11.window;
    return std::unique_ptr<PartialPresent>(new PartialPresent(std::move(impl)));
}

void PartialPresent::show(int x, int y, int w, int h, int windowHeight) {
    // Callers count y from the top, GLX from the bottom: y 100, height 50 in a 600 pixel window
    // becomes 450.
    if (w > 0 && h > 0) mImpl->copy(mImpl->display, mImpl->drawable, x, windowHeight - (y + h), w, h);
}
#else
struct PartialPresent::Impl {};
std::unique_ptr<PartialPresent> PartialPresent::forWindow(SDL_Window*) { return nullptr; }
void PartialPresent::show(int, int, int, int, int) {}
#endif

PartialPresent::PartialPresent(std::unique_ptr<Impl> impl) : mImpl(std::move(impl)) {}
// Defined here because deleting Impl needs its complete type.
PartialPresent::~PartialPresent() = default;

}  // namespace pf
