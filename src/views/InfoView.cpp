/*
 * Builds the info screen once, hidden, then switches it on and off. The constructor creates the
 * controls and binds the handlers, but the handlers receive events only between activate() and
 * deactivate(), which add and remove the same five listeners. Back, by button or key, leads
 * through onBackButtonClick() to the main view, while reset wipes the progress in the game engine
 * and has the main view refresh its buttons. Positions are in a 1280 by 800 layout, and
 * updateOffset() moves the back button and the notice band out to the real screen edges.
 */
#include "views/InfoView.h"

#include "AppSettings.h"
#include "Main.h"
#include "platform/System.h"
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
    // Runs before the notice band exists, so this call places only the back button; the null check
    // in updateOffset() allows for that.
    updateOffset();

    mBtnMathLocalization = std::make_shared<LocalizationButton>(LocalizationButton::TYPE_MATH_SIGN);
    centre(*mBtnMathLocalization, mButtonRow1Y);
    mBtnDecimalLocalization = std::make_shared<LocalizationButton>(LocalizationButton::TYPE_DECIMAL_SIGN);
    centre(*mBtnDecimalLocalization, mButtonRow2Y);

    // Builds one face of the reset button from three bitmaps. Only the base and the second overlay
    // are tinted, the overlay in the main background colour, and the optional border is drawn over
    // the result.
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
    // A copy, so the size and colour set here do not reach the shared text format.
    auto format = AppSettings::mTextFormat;
    format.size = 28;
    format.color = AppSettings::DESIGN_INFO_VIEW_COPYRIGHT_TEXT_COLOR;
    mNotice->defaultTextFormat = format;
    mNotice->autoSize = pf::AutoSize::Left;
    mNotice->mouseEnabled = false;
    // Format and autosize are set before the text, and the text before centring, because centre()
    // reads the resulting width.
    mNotice->setText(noticeText());
    centre(*mNotice, 745);
    // The configured notice colour is light: the line sits on a footer band in the
    // ink colour, wide as the screen, so that it reads like body text.
    mNoticeBand = std::make_shared<pf::Shape>();
    mNoticeBand->name = "mNoticeBand";
    mNoticeBand->mouseEnabled = false;
    // Needs the final y of the notice, from which the top of the band is measured.
    drawNoticeBand();

    addChild(mLogoHolder);
    addChild(mBtnBack);
    addChild(mBtnReset);
    addChild(mBtnMathLocalization);
    addChild(mBtnDecimalLocalization);
    // Added before the notice so that the text is drawn on top of the band.
    addChild(mNoticeBand);
    addChild(mNotice);

    mOnBack.set([this](pf::Event&) { onBackButtonClick(); });
    mOnReset.set([this](pf::Event&) { onResetButtonClick(); });
    mOnMath.set([this](pf::Event&) { onBtnMathLocalizationClick(); });
    mOnDecimal.set([this](pf::Event&) { onBtnDecimalLocalizationClick(); });
    mOnKey.set([this](pf::Event& e) { onKeyPress(static_cast<pf::KeyboardEvent&>(e)); });
}

InfoView::~InfoView() = default;

// Centres on x = 640, half the layout width, using the width at the time of the call: an object
// 554 wide lands at x = 363. Later changes of width do not recentre it.
void InfoView::centre(pf::DisplayObject& obj, double y) {
    obj.x = float(640 - obj.width() / 2);
    obj.y = float(y);
}

void InfoView::updateOffset() {
    // Dividing by the scale turns the offset into layout units. With an offset of 64 and a scale
    // of 0.5 the button sits at 5 - 128 = -123, five units in from the screen edge.
    mBtnBack->x = float(5 - mApp->mXOffset / mApp->mScale);
    mBtnBack->y = float(5 - mApp->mYOffset / mApp->mScale);
    if (mNoticeBand) drawNoticeBand();
}

std::string InfoView::noticeText() {
    const std::string code = pf::sys::languageCode();
    // German is tested first, so it wins when both languages are forced, and a German device with
    // the translation enabled keeps it even if Russian is forced. Any other case falls through to
    // English.
    if ((code == "de" && AppSettings::ENABLE_GERMAN_TRANSLATION) || AppSettings::FORCE_GERMAN_TRANSLATION)
        return "InkSums \u2013 Rechnen \u00FCben und mit dem Finger schreiben";
    if ((code == "ru" && AppSettings::ENABLE_RUSSIAN_TRANSLATION) || AppSettings::FORCE_RUSSIAN_TRANSLATION)
        return "InkSums \u2013 \u0441\u0447\u0438\u0442\u0430\u0435\u043C \u0438 \u043F\u0438\u0448\u0435\u043C "
               "\u043E\u0442\u0432\u0435\u0442 \u043F\u0430\u043B\u044C\u0446\u0435\u043C";
    return "InkSums \u2013 practise arithmetic by writing with a finger";
}

void InfoView::drawNoticeBand() {
    // From just above the notice down to the screen's bottom edge, across the whole screen.
    const double left = -mApp->mXOffset / mApp->mScale, right = 1280 + mApp->mXOffset / mApp->mScale;
    const double top = mNotice->y - 7;
    const double bottom = 800 + mApp->mYOffset / mApp->mScale + 1;
    // The band is redrawn on each offset change, so the old rectangle must go first or a wider one
    // would remain visible.
    mNoticeBand->graphics.clear();
    mNoticeBand->graphics.beginFill(NOTICE_BAND_COLOR);
    // One extra unit on the left, right and bottom covers rounding at the edges. With an offset of
    // 128 layout units in x, the band starts at -129 and is 1538 wide.
    mNoticeBand->graphics.drawRect(float(left - 1), float(top), float(right - left + 2), float(bottom - top));
    mNoticeBand->graphics.endFill();
}

void InfoView::activate() {
    mApp->mCurrentView = Main::VIEW_INFO;
    bool math = AppSettings::SHOW_MATH_LOCALIZATION_ON_INFO_VIEW;
    bool decimal = AppSettings::SHOW_DECIMAL_LOCALIZATION_ON_INFO_VIEW;
    if (math && decimal) {
        mBtnMathLocalization->y = float(mButtonRow1Y);
        mBtnDecimalLocalization->y = float(mButtonRow2Y);
    } else {
        // With just one of the two buttons shown, it takes the second row, next to the reset
        // button; the hidden one may share that position.
        mBtnMathLocalization->y = float(mButtonRow2Y);
        mBtnDecimalLocalization->y = float(mButtonRow2Y);
    }
    mBtnMathLocalization->visible = math;
    mBtnDecimalLocalization->visible = decimal;
    if (math) mBtnMathLocalization->updateImages();
    if (decimal) mBtnDecimalLocalization->updateImages();
    visible = true;
    // Progress is checked only on activation, so the button is offered just when there is
    // something to reset.
    mBtnReset->visible = mApp->mGameEngine->hasGameProgress();

    mBtnBack->addEventListener(pf::MouseEvent::CLICK, mOnBack);
    mBtnReset->addEventListener(pf::MouseEvent::CLICK, mOnReset);
    mBtnMathLocalization->addEventListener(pf::MouseEvent::MOUSE_DOWN, mOnMath);
    mBtnDecimalLocalization->addEventListener(pf::MouseEvent::MOUSE_DOWN, mOnDecimal);
    // The key listener sits on the stage, not on this view, so hiding the view would not silence
    // it; deactivate() has to remove it.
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
    // Listeners come off before the main view takes over, so the two screens do not both react to
    // input.
    deactivate();
    mApp->mSoundManager->playClick();
    if (mApp->mMainView) mApp->mMainView->activate();
}

void InfoView::onResetButtonClick() {
    // Hidden at once, since no progress is left to reset; the next activate() decides again.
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
    // The back key is consumed here: the default action is cancelled and the remaining stage
    // listeners do not see this press, so one press leaves one screen.
    e.preventDefault();
    e.stopImmediatePropagation();
    onBackButtonClick();
}
