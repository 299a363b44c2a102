#pragma once
// A display holding one picture, optionally centred on its own origin so that
// it turns about its centre.
#include "platform/Display.h"

class BitmapSprite : public pf::Sprite {
public:
    explicit BitmapSprite(pf::BitmapPtr content, bool shiftHalfSize = false, double offsetY = 0,
                          bool activateSmoothing = true);
    pf::BitmapPtr mContent;
};
