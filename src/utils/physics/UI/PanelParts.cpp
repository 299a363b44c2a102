/*
 * Builds new, unparented parts on each call, leaving the caller to add them and attach handlers.
 */
#include "utils/physics/UI/PanelParts.h"

#include "AppSettings.h"

namespace PanelParts {

std::shared_ptr<pf::Shape> makeFrame() {
    auto frame = std::make_shared<pf::Shape>();
    frame->graphics.lineStyle(float(AppSettings::DESIGN_WINDOW_BORDER_THICKNESS), AppSettings::DESIGN_BUTTON_COLOR);
    frame->graphics.beginFill(AppSettings::DESIGN_MAIN_BG_COLOR);
    frame->graphics.drawRoundRect(0, 0, WIDTH, HEIGHT, float(AppSettings::DESIGN_WINDOW_BORDER_RADIUS));
    frame->graphics.endFill();
    return frame;
}

pf::SimpleButtonPtr makeRestartButton() {
    auto btn = AppSettings::tintedImageButton("ImgBtn_Restart");
    // The width is known only once the image button exists; one 100 wide would stand at x = 230.
    btn->x = WIDTH / 2 - btn->width() / 2;
    btn->y = 160;
    return btn;
}

}  // namespace PanelParts
