#pragma once
// The frame and restart button both result panels are made of.
#include "platform/Display.h"

namespace PanelParts {
constexpr float WIDTH = 560, HEIGHT = 300;
// The rounded frame, bordered in the button colour, filled with the background colour.
std::shared_ptr<pf::Shape> makeFrame();
// The restart button, centred horizontally on the panel at y 160.
pf::SimpleButtonPtr makeRestartButton();
}  // namespace PanelParts
