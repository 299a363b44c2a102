/*
 * Draws a notation switch as two ready-made pictures and flips the setting behind it. The button
 * keeps no copy of the value: currentValue reads it from the app each time, switchLocalization
 * hands the other value to the game engine, and setVisibleImage then picks the picture that
 * matches.
 */
#include "views/LocalizationButton.h"

#include "AppSettings.h"
#include "Main.h"
#include "renderer/ButtonRenderer.h"
#include "utils/GameEngine.h"
#include "views/ButtonLockManager.h"
#include "views/MainView.h"

LocalizationButton::LocalizationButton(int type) : mType(type) {
    name = type == TYPE_MATH_SIGN ? "mBtnMathLocalization" : "mBtnDecimalLocalization";
    updateImages();
}

int LocalizationButton::currentValue() const {
    auto* app = AppSettings::mApp;
    if (!app) return 1;
    return mType == TYPE_MATH_SIGN ? app->mMathLocalization : app->mDecimalLocalization;
}

// A repeated call takes the old pair out first, so outdated pictures do not pile up as children.
void LocalizationButton::updateImages() {
    if (mLeftSelected) removeChild(mLeftSelected);
    if (mRightSelected) removeChild(mRightSelected);
    mLeftSelected = ButtonRenderer::renderLocalizationButton(SWITCH_BUTTON_LEFT_ON, mType);
    mLeftSelected->visible = false;
    addChild(mLeftSelected);
    mRightSelected = ButtonRenderer::renderLocalizationButton(SWITCH_BUTTON_RIGHT_ON, mType);
    mRightSelected->visible = false;
    addChild(mRightSelected);
    setVisibleImage();
}

// Value 1 shows the left picture, any other value the right one.
void LocalizationButton::setVisibleImage() {
    bool left = currentValue() == 1;
    mLeftSelected->visible = left;
    mRightSelected->visible = !left;
}

void LocalizationButton::switchLocalization() {
    auto* app = AppSettings::mApp;
    int next = currentValue() == 1 ? 2 : 1;
    if (mType == TYPE_MATH_SIGN) app->mGameEngine->setMathLocalization(next);
    else app->mGameEngine->setDecimalLocalization(next);
    setVisibleImage();
    if (app->mMainView) app->mMainView->mButtonLockManager->updateButtons();
}
