#include "views/InfoView.h"

#include "AppSettings.h"
#include "Main.h"
#include "utils/AssetFactory.h"
#include "utils/GameEngine.h"
#include "utils/SoundManager.h"
#include "views/LocalizationButton.h"
#include "views/MainView.h"

InfoView::InfoView(Main* app) : mApp(app) {
    name = "InfoView";
    visible = false;

    mBtnBack = AppSettings::tintedImageButton("ImgBtn_BackToSelection", true);
    mBtnBack->name = "mBtnBack";
    updateOffset();

    mBtnMathLocalization = std::make_shared<LocalizationButton>(LocalizationButton::TYPE_MATH_SIGN);
    centre(*mBtnMathLocalization, mButtonRow1Y);
    mBtnDecimalLocalization = std::make_shared<LocalizationButton>(LocalizationButton::TYPE_DECIMAL_SIGN);
    centre(*mBtnDecimalLocalization, mButtonRow2Y);

    auto faces = [](uint32_t baseColor, uint32_t borderColor) {
        auto base = AssetFactory::ImgBtnReset();
        auto top1 = AssetFactory::ImgBtnResetTop1();
        auto top2 = AssetFactory::ImgBtnResetTop2();
        AppSettings::updateColor(base, baseColor);
        AppSettings::updateColor(top2, AppSettings::DESIGN_MAIN_BG_COLOR);
        auto face = AppSettings::drawTwoBitmapsOverAnotherSprite(base, top1, top2, -93, 0, 97, 0);
        if (AppSettings::DESIGN_INFO_VIEW_USE_BUTTON_BORDER) {
            face->graphics.lineStyle(float(AppSettings::DESIGN_INFO_VIEW_BORDER_THICKNESS), borderColor);
            face->graphics.drawRoundRect(0, 0, 554, 121, 41, 41);
        }
        return face;
    };
    auto resetUp = faces(AppSettings::DESIGN_BUTTON_COLOR, AppSettings::DESIGN_BUTTON_BORDER_COLOR);
    auto resetDown = faces(AppSettings::DESIGN_BUTTON_DOWN_COLOR, AppSettings::DESIGN_BUTTON_DOWN_BORDER_COLOR);
    mBtnReset = std::make_shared<pf::SimpleButton>(resetUp, resetUp, resetDown, resetDown);
    mBtnReset->name = "mBtnReset";
    centre(*mBtnReset, mButtonRow3Y);

    auto logo = AssetFactory::ImgLogo();
    logo->smoothing = true;
    mLogoHolder = std::make_shared<pf::Sprite>();
    mLogoHolder->name = "mLogo";
    mLogoHolder->addChild(logo);
    centre(*mLogoHolder, 20);

    mNotice = std::make_shared<pf::TextField>();
    auto format = AppSettings::mTextFormat;
    format.size = 28;
    format.color = AppSettings::DESIGN_INFO_VIEW_COPYRIGHT_TEXT_COLOR;
    mNotice->defaultTextFormat = format;
    mNotice->autoSize = pf::AutoSize::Left;
    mNotice->mouseEnabled = false;
    mNotice->setText("InkSums - practise arithmetic by writing with a finger");
    centre(*mNotice, 745);
    // A light notice on the light background gets a soft shadow in the button colour.
    mNoticeShadow = std::make_shared<pf::TextField>();
    auto shadowFormat = format;
    shadowFormat.color = AppSettings::DESIGN_BUTTON_COLOR;
    mNoticeShadow->defaultTextFormat = shadowFormat;
    mNoticeShadow->autoSize = pf::AutoSize::Left;
    mNoticeShadow->mouseEnabled = false;
    mNoticeShadow->setText(mNotice->text());
    mNoticeShadow->x = mNotice->x + 2;
    mNoticeShadow->y = mNotice->y + 2;
    mNoticeShadow->alpha = 0.7f;

    addChild(mLogoHolder);
    addChild(mBtnBack);
    addChild(mBtnReset);
    addChild(mBtnMathLocalization);
    addChild(mBtnDecimalLocalization);
    addChild(mNoticeShadow);
    addChild(mNotice);

    mOnBack.set([this](pf::Event&) { onBackButtonClick(); });
    mOnReset.set([this](pf::Event&) { onResetButtonClick(); });
    mOnMath.set([this](pf::Event&) { onBtnMathLocalizationClick(); });
    mOnDecimal.set([this](pf::Event&) { onBtnDecimalLocalizationClick(); });
    mOnKey.set([this](pf::Event& e) { onKeyPress(static_cast<pf::KeyboardEvent&>(e)); });
}

InfoView::~InfoView() = default;

void InfoView::centre(pf::DisplayObject& obj, double y) {
    obj.x = float(640 - obj.width() / 2);
    obj.y = float(y);
}

void InfoView::updateOffset() {
    mBtnBack->x = float(5 - mApp->mXOffset / mApp->mScale);
    mBtnBack->y = float(5 - mApp->mYOffset / mApp->mScale);
}

void InfoView::activate() {
    mApp->mCurrentView = Main::VIEW_INFO;
    bool math = AppSettings::SHOW_MATH_LOCALIZATION_ON_INFO_VIEW;
    bool decimal = AppSettings::SHOW_DECIMAL_LOCALIZATION_ON_INFO_VIEW;
    if (math && decimal) {
        mBtnMathLocalization->y = float(mButtonRow1Y);
        mBtnDecimalLocalization->y = float(mButtonRow2Y);
    } else {
        mBtnMathLocalization->y = float(mButtonRow2Y);
        mBtnDecimalLocalization->y = float(mButtonRow2Y);
    }
    mBtnMathLocalization->visible = math;
    mBtnDecimalLocalization->visible = decimal;
    if (math) mBtnMathLocalization->updateImages();
    if (decimal) mBtnDecimalLocalization->updateImages();
    visible = true;
    mBtnReset->visible = mApp->mGameEngine->hasGameProgress();

    mBtnBack->addEventListener(pf::MouseEvent::CLICK, mOnBack);
    mBtnReset->addEventListener(pf::MouseEvent::CLICK, mOnReset);
    mBtnMathLocalization->addEventListener(pf::MouseEvent::MOUSE_DOWN, mOnMath);
    mBtnDecimalLocalization->addEventListener(pf::MouseEvent::MOUSE_DOWN, mOnDecimal);
    pf::Stage::instance().addEventListener(pf::KeyboardEvent::KEY_DOWN, mOnKey);
}

void InfoView::deactivate() {
    visible = false;
    mBtnBack->removeEventListener(pf::MouseEvent::CLICK, mOnBack);
    mBtnReset->removeEventListener(pf::MouseEvent::CLICK, mOnReset);
    mBtnMathLocalization->removeEventListener(pf::MouseEvent::MOUSE_DOWN, mOnMath);
    mBtnDecimalLocalization->removeEventListener(pf::MouseEvent::MOUSE_DOWN, mOnDecimal);
    pf::Stage::instance().removeEventListener(pf::KeyboardEvent::KEY_DOWN, mOnKey);
}

void InfoView::onBackButtonClick() {
    deactivate();
    mApp->mSoundManager->playClick();
    if (mApp->mMainView) mApp->mMainView->activate();
}

void InfoView::onResetButtonClick() {
    mBtnReset->visible = false;
    mApp->mSoundManager->playTrash();
    mApp->mGameEngine->resetGameProgress(true);
    if (mApp->mMainView) mApp->mMainView->updateGameButtons();
}

void InfoView::onBtnMathLocalizationClick() {
    mApp->mSoundManager->playClick();
    mBtnMathLocalization->switchLocalization();
}

void InfoView::onBtnDecimalLocalizationClick() {
    mApp->mSoundManager->playClick();
    mBtnDecimalLocalization->switchLocalization();
}

void InfoView::onKeyPress(pf::KeyboardEvent& e) {
    if (e.keyCode != pf::Keys::BACK) return;
    e.preventDefault();
    e.stopImmediatePropagation();
    onBackButtonClick();
}
