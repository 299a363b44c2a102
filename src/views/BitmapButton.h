#pragma once
// An option button with two faces: active (the current choice) and enabled.
// Exactly one face shows; the owner attaches the click handlers.
#include "platform/Display.h"

class BitmapButton : public pf::Sprite {
public:
    BitmapButton(pf::DisplayObjectPtr active, pf::DisplayObjectPtr enabled);
    // New faces; the state survives the change.
    void update(pf::DisplayObjectPtr active, pf::DisplayObjectPtr enabled);
    void setActive();
    void setEnabled();

    pf::DisplayObjectPtr mActive;
    pf::DisplayObjectPtr mEnabled;
    bool mIsActive = false;
    bool mIsEnabled = true;
};
