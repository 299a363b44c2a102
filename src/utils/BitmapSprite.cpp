/*
 * Wraps a picture in a sprite, replacing a null one with an empty bitmap.
 */
#include "utils/BitmapSprite.h"

BitmapSprite::BitmapSprite(pf::BitmapPtr content, bool shiftHalfSize, double offsetY, bool activateSmoothing)
    : mContent(std::move(content)) {
    if (!mContent) mContent = std::make_shared<pf::Bitmap>();
    if (activateSmoothing) mContent->smoothing = true;
    if (shiftHalfSize) {
        mContent->x = -mContent->width() / 2;
        mContent->y = -mContent->height() / 2;
    }
    // Added after centring, so the offset counts from the centred place.
    mContent->y += float(offsetY);
    addChild(mContent);
}
