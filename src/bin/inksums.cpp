// The game: a resizable window (maximised on the desktop) holding the root object.
// Built twice: as the single-topic game and, with INKSUMS_BUNDLE, as the bundle
// of every topic.
#include <cstdio>
#include <memory>

#include "Main.h"
#include "platform/Application.h"
#include "platform/Display.h"
#ifdef INKSUMS_BUNDLE
#include "BundleConfig.h"
#endif

int main() {
    pf::AppOptions options;
#ifdef INKSUMS_BUNDLE
    Main::setConfigFactory(&BundleConfig::create);
    options.title = "InkSums Bundle";
#else
    options.title = "InkSums";
#endif
    options.screenWidth = 0;  // the display's size: windowed and maximised
    options.screenHeight = 0;
    pf::Application& app = pf::Application::instance();
    if (!app.init(options)) {
        std::fprintf(stderr, "InkSums: the window could not be opened\n");
        return 1;
    }
    {
        std::shared_ptr<Main> root;
        // Built while the window opens.
        app.run([&] {
            root = std::make_shared<Main>();
            app.stage().addChild(root);
        });
        if (root) app.stage().removeChild(root);
    }
    app.shutdown();
    return 0;
}
