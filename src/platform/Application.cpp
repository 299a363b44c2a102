#include "platform/Application.h"

namespace pf {

struct Application::Impl {
    std::string rendererName = "none";
    uint64_t frames = 0;
};

Application& Application::instance() {
    static auto* app = new Application();
    return *app;
}
Application::Application() : mImpl(std::make_unique<Impl>()) {}
Application::~Application() = default;
bool Application::init(const AppOptions&) { return false; }
void Application::shutdown() {}
void Application::run() {}
void Application::quit() {}
void Application::runFrame() { ++mImpl->frames; dispatchEnterFrame(); }
void Application::runFor(double ms) { for (double t = 0; t + 1e-9 < ms; t += 1000.0 / 60) runFrame(); }
void Application::injectPointer(PointerPhase, float, float, int) {}
void Application::injectKey(int) {}
void Application::injectFocusLost() {}
void Application::injectResize(int, int) {}
std::shared_ptr<BitmapData> Application::screenshot() { return nullptr; }
const std::string& Application::rendererName() const { return mImpl->rendererName; }
uint64_t Application::frameCount() const { return mImpl->frames; }

}  // namespace pf
