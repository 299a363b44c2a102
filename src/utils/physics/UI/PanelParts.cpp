#include "utils/physics/UI/PanelParts.h"

#include "AppSettings.h"
#include "utils/AssetFactory.h"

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
    auto up = AssetFactory::ImgBtn_Restart();
    auto down = AssetFactory::ImgBtn_Restart();
    AppSettings::updateColor(up, AppSettings::DESIGN_BUTTON_COLOR);
    AppSettings::updateColor(down, AppSettings::DESIGN_BUTTON_DOWN_COLOR);
    up->smoothing = down->smoothing = true;
    auto btn = std::make_shared<pf::SimpleButton>(up, up, down, up);
    btn->x = WIDTH / 2 - up->width() / 2;
    btn->y = 160;
    return btn;
}

}  // namespace PanelParts
