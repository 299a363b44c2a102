// The game: a resizable window (maximised on the desktop) holding the root object.
#include <cstdio>
#include <memory>

#include "Main.h"
#include "platform/Application.h"
#include "platform/Display.h"

int main() {
    pf::AppOptions options;
    options.title = "InkSums";
    options.screenWidth = 0;  // the display's size: windowed and maximised
    options.screenHeight = 0;
    pf::Application& app = pf::Application::instance();
    if (!app.init(options)) {
        std::fprintf(stderr, "InkSums: the window could not be opened\n");
        return 1;
    }
    {
        auto root = std::make_shared<Main>();
        app.stage().addChild(root);
        app.run();
        app.stage().removeChild(root);
    }
    app.shutdown();
    return 0;
}
