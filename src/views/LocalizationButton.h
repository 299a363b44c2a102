#pragma once
// A notation switch of the information screen: two halves, each a sample task
// in one notation, the half of the current setting in the pressed colour.
#include "platform/Display.h"

class LocalizationButton : public pf::Sprite {
public:
    static constexpr int TYPE_MATH_SIGN = 1;
    static constexpr int TYPE_DECIMAL_SIGN = 2;
    static constexpr int SWITCH_BUTTON_LEFT_ON = 1;
    static constexpr int SWITCH_BUTTON_RIGHT_ON = 2;

    explicit LocalizationButton(int type);
    void updateImages();
    void setVisibleImage();
    void switchLocalization();
    // The setting this switch shows and flips.
    int currentValue() const;

    int mType;
    pf::SpritePtr mLeftSelected;
    pf::SpritePtr mRightSelected;
};
