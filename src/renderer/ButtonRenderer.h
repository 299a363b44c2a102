/*
 * Puts together a switch face as a sprite: renderLocalizationButton makes it and passes it to the
 * text functions, which add their samples to it.
 */
#pragma once
// Draws the faces of the notation switches.
#include <string>

#include "platform/Display.h"

class ButtonRenderer {
public:
    ButtonRenderer() = delete;
    static pf::SpritePtr renderLocalizationButton(int selectedSwitchSide, int type);
    static void drawLeftTextOnLocalizationButton(pf::Sprite& face, int type);
    static void drawRightTextOnLocalizationButton(pf::Sprite& face, int type);
    static void drawTextOnSprite(pf::Sprite& face, const std::string& text, double x, double y, double size,
                                 double scaleX = 1);
};
