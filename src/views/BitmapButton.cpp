/*
 * Shows one of two stacked faces by toggling their visibility, with two flags remembering the
 * choice so that replacement faces come up in the same state.
 */
#include "views/BitmapButton.h"

BitmapButton::BitmapButton(pf::DisplayObjectPtr active, pf::DisplayObjectPtr enabled)
    : mActive(std::move(active)), mEnabled(std::move(enabled)) {
    mActive->visible = false;
    mEnabled->visible = true;
    addChild(mActive);
    addChild(mEnabled);
}

void BitmapButton::update(pf::DisplayObjectPtr active, pf::DisplayObjectPtr enabled) {
    removeChildren();
    mActive = std::move(active);
    mEnabled = std::move(enabled);
    // The flags decide, not the old faces: after setActive, the new active face shows and the new
    // enabled one is hidden.
    mActive->visible = mIsActive;
    mEnabled->visible = mIsEnabled;
    addChild(mActive);
    addChild(mEnabled);
}

void BitmapButton::setActive() {
    mIsActive = true;
    mIsEnabled = false;
    mActive->visible = true;
    mEnabled->visible = false;
}

void BitmapButton::setEnabled() {
    mIsActive = false;
    mIsEnabled = true;
    mActive->visible = false;
    mEnabled->visible = true;
}
