#pragma once
// The headless application the frame benchmarks draw with: 1280 x 800, no
// sound, the virtual clock. Made once per process.
#include "platform/Application.h"

inline bool initBenchApp() {
    static bool ok = [] {
        pf::AppOptions o;
        o.headless = true;
        o.screenWidth = 1280;
        o.screenHeight = 800;
        o.audio = false;
        o.virtualClock = true;
        return pf::Application::instance().init(o);
    }();
    return ok;
}
