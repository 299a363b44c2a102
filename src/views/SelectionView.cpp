/*
 * Builds and runs the topic screen: topic lines with star totals, a dialog for choosing the game,
 * and, when enabled, a bar of app buttons along one edge that may scroll. The current app
 * configuration fills in the lines through the add methods, which place a button relative to the
 * previous ones and number it from 1. That number ties together a line's button, title, storage
 * suffixes and star fields. Leaving through deactivate selects a storage suffix and opens the
 * level menu, while switchToApp empties the lines and has another configuration fill them again.
 */
#include "views/SelectionView.h"

#include <algorithm>
#include <cstdio>

#include "AppSettings.h"
#include "Main.h"
#include "games/IAppConfig.h"
#include "platform/System.h"
#include "utils/AssetFactory.h"
#include "utils/GameEngine.h"
#include "utils/SoundManager.h"
#include "views/BitmapButton.h"
#include "views/ButtonLockManager.h"
#include "views/GameTypeSelectionDialog.h"
#include "views/MainView.h"

namespace {
// A line's measured size is its drawn face; the text boxes inside it are
// padded by the font's line height and may reach past the rounded rectangle.
pf::Rectangle faceBounds(const pf::SimpleButton& b) {
    // Shifted by the button's own position, the result is in the coordinates of the buttons'
    // container, so several lines can be united or compared.
    auto face = std::dynamic_pointer_cast<pf::Sprite>(b.upState);
    pf::Rectangle r = face ? face->graphics.bounds() : b.upState->getBounds(nullptr);
    r.x += b.x;
    r.y += b.y;
    return r;
}

// App 1 is offered unconditionally, which makes it the fallback elsewhere. Another app needs
// settings, an enabled flag that is both present and true, and a configuration that is not null.
bool isAppOffered(int n) {
    if (n == 1) return true;
    AppSettings::AppButtonSettings s{};
    if (!AppSettings::appButtonSettings(n, s) || !s.enabled || !*s.enabled) return false;
    auto** config = AppSettings::appConfig(n);
    return config && *config;
}
}  // namespace

SelectionView::SelectionView(Main* app) : mApp(app) {
    name = "SelectionView";
    // The star fields are made once here and reused by drawButton, also after a change of app. A
    // line uses two of them, because its normal and its pressed face each need their own.
    for (auto& t : mStarStats) {
        t = std::make_shared<pf::TextField>();
        t->autoSize = pf::AutoSize::Right;
        t->mouseEnabled = false;
    }
    // A row stays zero until recordSuffixes fills it, so the totals read defined values for a line
    // without suffixes.
    for (auto& row : mButtonStorageSuffixes) row.fill(0);
    // Listeners exist for every possible line and app number, with the number captured by value.
    // enableInteractivity attaches those whose buttons were built.
    for (int n = 1; n <= MAX_LINES; ++n) mOnLineClick[n].set([this, n](pf::Event&) { onBtnClick(n); });
    for (int n = 1; n <= 21; ++n) mOnAppClick[n].set([this, n](pf::Event&) { onAppButtonClick(n); });

    visible = false;
    mButtonsContainer = std::make_shared<pf::Sprite>();
    mButtonsContainer->name = "mButtonsContainer";
    if (AppSettings::MULTI_APP_BUNDLE) {
        mMultiAppButtonsContainer = std::make_shared<pf::Sprite>();
        mMultiAppButtonsContainer->name = "mMultiAppButtonsContainer";
    }

    // The container has to exist by now, because addButton puts each new line into it.
    if (AppSettings::mCurrentAppConfig) AppSettings::mCurrentAppConfig->addBundleButtons(*this);

    if (AppSettings::MULTI_APP_BUNDLE) {
        // The app buttons come before any positioning, since the placement below measures the
        // width and height of the filled bar.
        addMultiAppBundleButtons();
        addChild(mMultiAppButtonsContainer);
        if (AppSettings::ENABLE_MULTI_APP_BUNDLE_SCROLLING) {
            updateOffset();  // x across the edge
            // The pressed pictures are separate copies because recolouring changes the bitmap
            // itself: the base has the same colour in both states, the top layer does not.
            auto upBase = AssetFactory::ImgBtnScrollUp();
            auto upBaseH = AssetFactory::ImgBtnScrollUp();
            auto upTop = AssetFactory::ImgBtnScrollUpTop();
            auto upTopH = AssetFactory::ImgBtnScrollUpTop();
            auto downBase = AssetFactory::ImgBtnScrollDown();
            auto downBaseH = AssetFactory::ImgBtnScrollDown();
            auto downTop = AssetFactory::ImgBtnScrollDownTop();
            auto downTopH = AssetFactory::ImgBtnScrollDownTop();
            for (auto* b : {&upBase, &upBaseH, &downBase, &downBaseH})
                AppSettings::updateColor(*b, AppSettings::DESIGN_MAIN_BG_COLOR);
            AppSettings::updateColor(upTop, AppSettings::DESIGN_BUTTON_COLOR);
            AppSettings::updateColor(downTop, AppSettings::DESIGN_BUTTON_COLOR);
            AppSettings::updateColor(upTopH, AppSettings::DESIGN_BUTTON_DOWN_COLOR);
            AppSettings::updateColor(downTopH, AppSettings::DESIGN_BUTTON_DOWN_COLOR);
            auto upFace = AppSettings::drawOneBitmapOverAnotherSprite(upBase, upTop, 0, -14);
            auto upFaceH = AppSettings::drawOneBitmapOverAnotherSprite(upBaseH, upTopH, 0, -14);
            auto downFace = AppSettings::drawOneBitmapOverAnotherSprite(downBase, downTop, 0, 14);
            auto downFaceH = AppSettings::drawOneBitmapOverAnotherSprite(downBaseH, downTopH, 0, 14);
            mScrollBundlesUp = std::make_shared<pf::SimpleButton>(upFace, upFace, upFaceH, upFaceH);
            mScrollBundlesUp->name = "mScrollBundlesUp";
            mScrollBundlesDown = std::make_shared<pf::SimpleButton>(downFace, downFace, downFaceH, downFaceH);
            mScrollBundlesDown->name = "mScrollBundlesDown";
            addChild(mScrollBundlesUp);
            addChild(mScrollBundlesDown);
            // The first call skipped the arrows because they were still null; this one can place
            // them.
            updateOffset();  // the arrows
            // A repeat count of 0 lets the timers run until they are stopped. With 8 units per
            // tick, a held arrow moves the bar by 80 units in ten ticks.
            mScrollUpTimer = std::make_unique<pf::Timer>(14, 0);
            mScrollDownTimer = std::make_unique<pf::Timer>(14, 0);
            mScrollEaseOutTimer = std::make_unique<pf::Timer>(17, 0);
            mOnScrollUpTick.set([this](pf::Event&) { scrollUp(); });
            mOnScrollDownTick.set([this](pf::Event&) { scrollDown(); });
            mOnEaseOutTick.set([this](pf::Event&) { scrollingEaseOut(); });
            mScrollUpTimer->addEventListener(pf::TimerEvent::TIMER, mOnScrollUpTick);
            mScrollDownTimer->addEventListener(pf::TimerEvent::TIMER, mOnScrollDownTick);
            mScrollEaseOutTimer->addEventListener(pf::TimerEvent::TIMER, mOnEaseOutTick);
            // At the lower limit the bar's bottom edge reaches the middle of the 800 high stage,
            // at the upper limit its top edge does. A bar 1000 high may therefore have y from -600
            // to 400. Computed once, from the buttons added above.
            mScrollMinY = 400 - mMultiAppButtonsContainer->height();
            mScrollMaxY = 400;
            // The directions cross on purpose of geometry: the upper arrow moves the bar down,
            // which brings earlier apps into view, and the lower arrow moves it up.
            mOnUpDown.set([this](pf::Event&) { startScrollDown(); });
            mOnUpStop.set([this](pf::Event&) { stopScrollDown(); });
            mOnDownDown.set([this](pf::Event&) { startScrollUp(); });
            mOnDownStop.set([this](pf::Event&) { stopScrollUp(); });
            mOnBarDown.set([this](pf::Event& e) { activateTouchScrolling(static_cast<pf::MouseEvent&>(e)); });
            mOnBarMove.set([this](pf::Event& e) { touchScrolling(static_cast<pf::MouseEvent&>(e)); });
            mOnBarUp.set([this](pf::Event&) { deactivateTouchScrolling(); });
            // A drag that wanders onto an arrow ends there; without a drag the move is ignored.
            mOnArrowMove.set([this](pf::Event&) {
                if (mTouchDown) deactivateTouchScrolling();
            });
            // A drag released anywhere off the column ends too.
            mOnStageUp.set([this](pf::Event&) {
                if (mTouchDown) deactivateTouchScrolling();
            });
        } else {
            calculateMultiAppButtonsContainerPosistion();
        }
    }

    addChild(mButtonsContainer);
    // Centring needs the size of all lines and, with an app bar, the size of the bar, so it
    // follows both.
    if (AppSettings::MULTI_APP_BUNDLE) {
        calculateButtonsContainerPosition();
    } else {
        auto r = linesExtent();
        mButtonsContainer->x = float((Main::GAME_WIDTH - r.width) / 2);
        mButtonsContainer->y = float((Main::GAME_HEIGHT - r.height) / 2);
    }

    // Half-transparent black, added after the lines and before the dialog, so it dims the former
    // and stays beneath the latter. It starts left of and above the stage origin to cover the
    // margins outside the stage as well.
    auto overlay = std::make_shared<pf::BitmapData>(int(AppSettings::DESIGN_BG_IMAGE_WIDTH),
                                                    int(AppSettings::DESIGN_BG_IMAGE_HEIGHT), true, 0x80000000);
    mDialogOverlay = std::make_shared<pf::Bitmap>(overlay);
    mDialogOverlay->name = "mDialogOverlay";
    mDialogOverlay->x = -300;
    mDialogOverlay->y = -100;
    mDialogOverlay->visible = false;
    addChild(mDialogOverlay);

    mGameTypeSelectionDialog = std::make_shared<GameTypeSelectionDialog>(app, this);
    mGameTypeSelectionDialog->x = (Main::GAME_WIDTH - mGameTypeSelectionDialog->width()) / 2;
    mGameTypeSelectionDialog->y = (Main::GAME_HEIGHT - mGameTypeSelectionDialog->height()) / 2;
    mGameTypeSelectionDialog->visible = false;
    addChild(mGameTypeSelectionDialog);
}

SelectionView::~SelectionView() = default;

// Forcing the translation wins whatever the system language is; otherwise the language must be
// Russian and the translation enabled.
bool SelectionView::useRussianFont() const {
    return (pf::sys::languageCode() == "ru" && AppSettings::ENABLE_RUSSIAN_TRANSLATION) ||
           AppSettings::FORCE_RUSSIAN_TRANSLATION;
}

// Slots 0 to 3 keep the suffixes as given, and onBtnClick picks slots 1 to 3 for the forced games.
// Slots 4 to 6 are derived: gravity 40 and trick 60 give 140, 160 and 260. updateStarStats adds up
// all seven. A line number out of range is ignored.
void SelectionView::recordSuffixes(int line, int trainer, int zelkor, int gravity, int trick) {
    if (line < 1 || line > MAX_LINES) return;
    mButtonStorageSuffixes[line] = {trainer, zelkor, gravity, trick, gravity + 100, trick + 100, trick + 200};
}

// Suffixes are recorded only when the line was accepted. After a refusal mNumberOfButtons still
// names the last accepted line, whose suffixes would be overwritten.
void SelectionView::addDialogButtonNextLine(const std::string& btnTitle, int trainerSuffix, int zelkorSuffix,
                                            int gravitySuffix, int trickShotSuffix, double titleXAdjustment) {
    if (addButton(btnTitle, mCurrentMainButtonWidth, mCurrentButonHeight, 0, mNextLineY, mCurrentButtonTitleFontSize,
                  mCurrentButtonStarCountFontSize, false, titleXAdjustment))
        recordSuffixes(mNumberOfButtons, trainerSuffix, zelkorSuffix, gravitySuffix, trickShotSuffix);
}

// Starts at the right edge of the last line plus the gap and shares its y. As in
// addDialogButtonNextLine, a refused line records nothing.
void SelectionView::addDialogButtonRight(const std::string& btnTitle, int trainerSuffix, int zelkorSuffix,
                                         int gravitySuffix, int trickShotSuffix, double titleXAdjustment) {
    if (addButton(btnTitle, mCurrentMainButtonWidth, mCurrentButonHeight,
                  mLastButtonX + mLastButtonWidth + mHSpaceBetweenButtons, mLastButtonY, mCurrentButtonTitleFontSize,
                  mCurrentButtonStarCountFontSize, false, titleXAdjustment))
        recordSuffixes(mNumberOfButtons, trainerSuffix, zelkorSuffix, gravitySuffix, trickShotSuffix);
}

// Starts a new row at x 0, below everything placed so far. No suffixes are recorded on this path.
void SelectionView::addButtonNextLine(const std::string& btnTitle, bool withSlingImage, double titleXAdjustment) {
    addButton(btnTitle, mCurrentMainButtonWidth, mCurrentButonHeight, 0, mNextLineY, mCurrentButtonTitleFontSize,
              mCurrentButtonStarCountFontSize, withSlingImage, titleXAdjustment);
}

// Continues the row of the last button. isMain selects between the main and the side width, and
// extraHSpace widens the usual gap.
void SelectionView::addButtonRight(const std::string& btnTitle, bool withSlingImage, bool isMain,
                                   double extraHSpace, double titleXAdjustment) {
    addButton(btnTitle, isMain ? mCurrentMainButtonWidth : mCurrentSideButtonWidth, mCurrentButonHeight,
              mLastButtonX + mLastButtonWidth + mHSpaceBetweenButtons + extraHSpace, mLastButtonY,
              mCurrentButtonTitleFontSize, mCurrentButtonStarCountFontSize, withSlingImage, titleXAdjustment);
}

// The second half is an untitled button of the same width. It counts as a line of its own, with
// its own number and star total, so a double uses up two places of the allowed maximum.
void SelectionView::addDoubleButtonNextLine(const std::string& btnTitle, double titleXAdjustment) {
    addButton(btnTitle, mCurrentMainButtonWidth, mCurrentButonHeight, 0, mNextLineY, mCurrentButtonTitleFontSize,
              mCurrentButtonStarCountFontSize, false, titleXAdjustment);
    addButtonRight("", true);
}

// Returns false and leaves counter and layout untouched once the maximum is reached. On success
// the new line's number is the value of mNumberOfButtons, which the callers rely on.
bool SelectionView::addButton(const std::string& btnTitle, double btnWidth, double btnHeight, double btnX,
                              double btnY, double fontSize, double starStatsSize, bool withSlingImage,
                              double titleXAdjustment) {
    if (mNumberOfButtons >= mMaxNumberOfButtons) {
        // The flag limits the message to the first ignored line instead of one for each.
        if (!mIgnoredLineTraced) {
            std::fprintf(stderr, "SelectionView: more than %d topic lines, \"%s\" and later ones ignored\n",
                         mMaxNumberOfButtons, btnTitle.c_str());
            mIgnoredLineTraced = true;
        }
        return false;
    }
    int n = ++mNumberOfButtons;
    auto normal = drawButton(btnTitle, fontSize, starStatsSize, btnWidth, btnHeight, false, n, 0, withSlingImage,
                             titleXAdjustment);
    auto pressed = drawButton(btnTitle, fontSize, starStatsSize, btnWidth, btnHeight, true, n, 20, withSlingImage,
                              titleXAdjustment);
    auto button = std::make_shared<pf::SimpleButton>(normal, normal, pressed, pressed);
    button->name = "mBtn" + std::to_string(n);
    button->x = float(btnX);
    button->y = float(btnY);
    mBtn[n] = button;
    mTitles[size_t(n)] = btnTitle;
    mButtonsContainer->addChild(button);
    // These values are the anchor for the next button placed to the right, which is why the drawn
    // face is measured and not the text boxes.
    mLastButtonX = btnX;
    mLastButtonY = btnY;
    mLastButtonWidth = faceBounds(*button).width;
    mLastButtonHeight = faceBounds(*button).height;
    // The maximum keeps a new row clear of the tallest button in the current one. With a button
    // 120 high and then one 90 high at y 0 and a gap of 20, the next row starts at 140, not at
    // 110.
    mNextLineY = std::max(mNextLineY, btnY + mLastButtonHeight + mVSpaceBetweenButtons);
    return true;
}

// Puts together one face: rounded rectangle, title, star, star total and perhaps the sling. The
// field for the total is not created here but taken from mStarStats, so updateStarStats can later
// write into both faces without drawing them again.
pf::SpritePtr SelectionView::drawButton(const std::string& title, double titleSize, double starSize, double width,
                                        double height, bool pressed, int storageSuffix, int offset, bool withSling,
                                        double titleXAdjustment) {
    // storageSuffix is the number of the line being drawn.
    AppSettings::mTextFormat.color = AppSettings::DESIGN_BUTTON_TEXT_COLOR;
    // The colours go into the shared formats first, because the title and the star total below
    // start from copies of them.
    AppSettings::mTextFormatRu.color = AppSettings::DESIGN_BUTTON_TEXT_COLOR;

    auto face = std::make_shared<pf::Sprite>();
    face->graphics.lineStyle(float(AppSettings::DESIGN_BUTTON_BORDER_THICKNESS),
                             pressed ? AppSettings::DESIGN_BUTTON_DOWN_BORDER_COLOR : AppSettings::DESIGN_BUTTON_BORDER_COLOR);
    face->graphics.beginFill(pressed ? AppSettings::DESIGN_BUTTON_DOWN_COLOR : AppSettings::DESIGN_BUTTON_COLOR);
    face->graphics.drawRoundRect(0, 0, float(width), float(height), float(AppSettings::DESIGN_BUTTON_BORDER_RADIUS),
                                 float(AppSettings::DESIGN_BUTTON_BORDER_RADIUS));
    face->graphics.endFill();

    auto text = std::make_shared<pf::TextField>();
    // A copy, so the size, alignment and leading of this title do not leak into the shared format.
    auto format = useRussianFont() ? AppSettings::mTextFormatRu : AppSettings::mTextFormat;
    format.size = float(titleSize);
    format.align = pf::TextAlign::Left;
    bool twoLines = title.find('\n') != std::string::npos;
    // The embedded font's line height is generous: a two-line title sits closer.
    if (twoLines) format.leading = -0.3f * format.size;
    text->defaultTextFormat = format;
    text->autoSize = pf::AutoSize::Left;
    text->multiline = twoLines;
    text->mouseEnabled = false;
    text->setText(title);
    face->addChild(text);
    // Measured by the drawn face: the text box may be taller than the line.
    const pf::Rectangle drawn = face->graphics.bounds();
    text->x = float((drawn.width - text->width()) / 2 + titleXAdjustment);
    text->y = float((drawn.height - text->height()) / 2);

    // The star sits in the lower right corner, 8 units from both edges, and the total is placed to
    // its left.
    auto star = AssetFactory::ImgStar();
    star->smoothing = true;
    star->mouseEnabled = false;
    star->x = drawn.width - star->width() - 8;
    star->y = drawn.height - star->height() - 8;
    face->addChild(star);

    auto& stats = mStarStats[size_t(storageSuffix + offset)];
    auto starFormat = AppSettings::mTextFormat;
    starFormat.size = float(starSize);
    stats->defaultTextFormat = starFormat;
    // A placeholder until updateStarStats writes the number; it also supplies the width used for
    // the title's room below.
    stats->setText("---");
    stats->x = star->x - stats->width() - 8;
    stats->y = star->y + (star->height() - stats->height()) / 2;
    // The right edge stays fixed whatever the total shows later.
    mStarStatsRight[size_t(storageSuffix + offset)] = star->x - 8;
    face->addChild(stats);

    // A title too long or too tall for the font stays clear of the star total
    // and inside the face: scaled down, still centred.
    double room = 2 * ((stats->x - 8) - (drawn.width / 2 + titleXAdjustment));
    // The room is twice the distance from the title's centre to the point 8 units left of the
    // total, as a centred title grows both ways. On a face 400 wide with the total at 308 that is
    // 2 * (300 - 200) = 200, so a title 250 wide gets scale 0.8. Without positive room the width
    // sets no limit.
    double scale = 1;
    if (room > 0 && text->width() > room) scale = room / text->width();
    // The smaller factor wins, so a title that is too wide and too tall satisfies both limits.
    if (text->height() > height) scale = std::min(scale, height / text->height());
    if (scale < 1) {
        // One factor for both axes keeps the letters in proportion. The position is worked out
        // again because the earlier one was meant for the unscaled size.
        text->scaleX = text->scaleY = float(scale);
        text->x = float((drawn.width - text->width()) / 2 + titleXAdjustment);
        text->y = float((drawn.height - text->height()) / 2);
    }

    if (withSling) {
        auto sling = AssetFactory::ImgSlingFull();
        sling->smoothing = true;
        sling->mouseEnabled = false;
        sling->x = 6;
        sling->y = 6;
        double maxH = height - 12;
        if (sling->height() > maxH) {
            float s = float(maxH / sling->height());
            sling->scaleX = sling->scaleY = s;
        }
        face->addChild(sling);
    }
    return face;
}

// Unites the drawn faces of all lines, in container coordinates. Without lines the default
// rectangle comes back. The callers use its width and height to centre the container.
pf::Rectangle SelectionView::linesExtent() const {
    pf::Rectangle r;
    for (int n = 1; n <= mNumberOfButtons; ++n)
        if (mBtn[size_t(n)]) r = r.united(faceBounds(*mBtn[size_t(n)]));
    return r;
}

// A line's total is the sum over its seven suffixes, written into the fields of both faces so that
// pressing the button does not change the number. The fields are aligned by hand: with the right
// edge at 300 and a text 24 wide, x becomes 276.
void SelectionView::updateStarStats() {
    for (int n = 1; n <= mNumberOfButtons; ++n) {
        int total = 0;
        for (int suffix : mButtonStorageSuffixes[n]) total += mApp->mGameEngine->getTotalNumberOfStarsBundle(suffix);
        for (int idx : {n, n + 20}) {
            auto& t = mStarStats[size_t(idx)];
            float right = mStarStatsRight[size_t(idx)];
            t->setText(std::to_string(total));
            t->x = right - t->width();
        }
    }
}

// Totals are read afresh each time the screen opens, since a game played in between may have
// changed them. A scrolling bar is also moved back to the selected app.
void SelectionView::activate() {
    mApp->mCurrentView = Main::VIEW_SELECTION;
    updateStarStats();
    enableInteractivity();
    if (AppSettings::MULTI_APP_BUNDLE && AppSettings::ENABLE_MULTI_APP_BUNDLE_SCROLLING) positionMultiAppButtonsContainer();
    visible = true;
}

// The order matters: the suffix is stored, the engine is set up for it, random progress is added
// if asked for, and only then are the level menu's buttons updated, so they show the state of the
// chosen game. The menu itself opens last, after this screen is hidden.
void SelectionView::deactivate(int gameStorageSuffix) {
    AppSettings::GAME_STORAGE_SUFFIX = gameStorageSuffix;
    disableInteractivity();
    mApp->mGameEngine->inializeForBundle();
    if (AppSettings::GENERATE_RANDOM_PROGRESS) mApp->mGameEngine->generateRandomGameProgress();
    if (mApp->mMainView) {
        mApp->mMainView->mButtonLockManager->updateButtons();
        mApp->mMainView->mButtonLockManager->updateOptionButtons(false);
    }
    visible = false;
    mApp->mSoundManager->playClick();
    if (mApp->mMainView) mApp->mMainView->activate();
}

// Expects a built button for each number up to mNumberOfButtons. The app bar and its scrolling
// join only when the bundle has several apps.
void SelectionView::enableInteractivity() {
    for (int n = 1; n <= mNumberOfButtons; ++n) {
        mBtn[n]->enabled = true;
        mBtn[n]->addEventListener(pf::MouseEvent::CLICK, mOnLineClick[n]);
    }
    if (AppSettings::MULTI_APP_BUNDLE) {
        enableAppBundleButtons();
        enableScrolling();
    }
}

// Uses the same range as enableInteractivity, so it has to run while the counter still matches the
// attached buttons; switchToApp calls it before dropping them.
void SelectionView::disableInteractivity() {
    for (int n = 1; n <= mNumberOfButtons; ++n) {
        mBtn[n]->enabled = false;
        mBtn[n]->removeEventListener(pf::MouseEvent::CLICK, mOnLineClick[n]);
    }
    if (AppSettings::MULTI_APP_BUNDLE) {
        disableAppBundleButtons();
        disableScrolling();
    }
}

// Returns task types, ranges and the rendering scale to their starting values, so that nothing
// carries over from the topic chosen before.
void SelectionView::resetCurrentSettings() {
    AppSettings::initTaskTypesAndRanges();
    AppSettings::REDUCED_RENDERING_SCALE = 1;
}

void SelectionView::onBtnClick(int line) {
    if (line < 1 || line > MAX_LINES) return;
    auto* config = AppSettings::mCurrentAppConfig;
    // The reset comes before the configuration's own handler, because afterwards it would wipe out
    // what that handler sets for the line. deactivate goes last and takes the suffix from the
    // given slot.
    auto forced = [&](void (*enable)(), int slot) {
        enable();
        resetCurrentSettings();
        if (config) config->onBundleBtnClick(line);
        deactivate(mButtonStorageSuffixes[line][size_t(slot)]);
    };
    // If several force flags are set, gravity goes before trick shot and trick shot before zelkor.
    // With none set, the dialog lets the player choose.
    if (AppSettings::FORCE_GRAVITY_MATH_GAME_ONLY) forced(&AppSettings::enableGravityShot, 2);
    else if (AppSettings::FORCE_MATH_TRICK_SHOT_GAME_ONLY) forced(&AppSettings::enableTrickShot, 3);
    else if (AppSettings::FORCE_ZELKOR_GAME_ONLY) forced(&AppSettings::enableZelkor, 1);
    else showGameTypeSelectionDialog(line);
}

// The lines and the app bar lose their listeners first, so nothing behind the overlay reacts. The
// dialog learns the line number before it shows its buttons.
void SelectionView::showGameTypeSelectionDialog(int usedButtonNumber) {
    mApp->mSoundManager->playClick();
    disableInteractivity();
    mDialogOverlay->visible = true;
    mGameTypeSelectionDialog->setButtonNumber(usedButtonNumber);
    mGameTypeSelectionDialog->visible = true;
    mGameTypeSelectionDialog->showButtons();
    mGameTypeSelectionDialog->enableInteractivity();
}

// Undoes showGameTypeSelectionDialog and gives the lines and the app bar their listeners back.
void SelectionView::closeGameTypeSelectionDialog() {
    mGameTypeSelectionDialog->disableInteractivity();
    mGameTypeSelectionDialog->visible = false;
    mDialogOverlay->visible = false;
    enableInteractivity();
}

// ---------------------------------------------------------------- multi-app side bar

void SelectionView::addMultiAppBundleButtons() {
    // A stored app that is not offered has no button in the bar, so app 1 is marked instead.
    int selected = mApp->mGameEngine->getSelectedApp();
    if (!isAppOffered(selected)) selected = 1;
    // Runs along the bar: downwards at the left or right edge, otherwise to the right. With
    // buttons 90 high and a margin of 10 the positions are 0, 100 and 200. Apps that are not
    // offered are skipped without leaving a gap.
    double pos = 0;
    bool column = AppSettings::MULTI_APP_BUTTON_POSITION == AppSettings::MULTI_APP_BUTTON_POSITION_RIGHT ||
                  AppSettings::MULTI_APP_BUTTON_POSITION == AppSettings::MULTI_APP_BUTTON_POSITION_LEFT;
    for (int n = 1; n <= 21; ++n) {
        if (!isAppOffered(n)) continue;
        AppSettings::AppButtonSettings s{};
        AppSettings::appButtonSettings(n, s);
        auto enabledFace = drawBundleButton(*s.title, *s.fontSize, *s.fontLeading, AppSettings::MULTI_APP_BUTTON_WIDTH,
                                            AppSettings::MULTI_APP_BUTTON_HEIGHT, false, *s.titleXAdjustment,
                                            *s.titleYAdjustment);
        auto activeFace = drawBundleButton(*s.title, *s.fontSize, *s.fontLeading, AppSettings::MULTI_APP_BUTTON_WIDTH,
                                           AppSettings::MULTI_APP_BUTTON_HEIGHT, true, *s.titleXAdjustment,
                                           *s.titleYAdjustment);
        auto button = std::make_shared<BitmapButton>(activeFace, enabledFace);
        button->name = "mApp" + std::to_string(n) + "BundleButton";
        if (column) button->y = float(pos);
        else button->x = float(pos);
        mMultiAppButtonsContainer->addChild(button);
        pos += (column ? button->height() : button->width()) + AppSettings::MULTI_APP_BUTTON_MARGIN;
        if (n == selected) button->setActive();
        // Stored under the app number, not the place in the bar, so entries of skipped apps stay
        // null and the loops over this array test for that.
        mAppBundleButton[size_t(n)] = button;
    }
}

// Draws one face of an app button; addMultiAppBundleButtons calls it twice per app, for the
// inactive and the active look.
pf::SpritePtr SelectionView::drawBundleButton(const std::string& title, double fontSize, double fontLeading,
                                              double btnWidth, double btnHeight, bool activeState,
                                              double titleXAdjustment, double titleYAdjustment) {
    auto face = std::make_shared<pf::Sprite>();
    double thickness = AppSettings::DESIGN_SIDE_BORDER_THICKNESS;
    uint32_t border = activeState ? AppSettings::DESIGN_SIDE_BUTTON_ACTIVE_BORDER : AppSettings::DESIGN_SIDE_BUTTON_BORDER;
    // This setting replaces both thickness and colour by those of the topic lines, with the
    // pressed border standing for the active state.
    if (AppSettings::DESIGN_MULTIAPP_BUTTON_USE_REGULAR_BUTTON_BORDER_SETTINGS) {
        thickness = AppSettings::DESIGN_BUTTON_BORDER_THICKNESS;
        border = activeState ? AppSettings::DESIGN_BUTTON_DOWN_BORDER_COLOR : AppSettings::DESIGN_BUTTON_BORDER_COLOR;
    }
    auto& g = face->graphics;
    g.lineStyle(float(thickness), border);
    g.beginFill(activeState ? AppSettings::DESIGN_BUTTON_DOWN_COLOR : AppSettings::DESIGN_MULTIAPP_BUTTON_COLOR);
    if (AppSettings::MULTI_APP_BUTTON_SHAPE == AppSettings::MULTI_APP_BUTTON_SHAPE_SQUARE) {
        if (AppSettings::MULTI_APP_BUTTON_ROUNDED_CORNERS)
            g.drawRoundRect(0, 0, float(btnWidth), float(btnHeight), float(AppSettings::MULTI_APP_BUTTON_CORNER_RADIUS),
                            float(AppSettings::MULTI_APP_BUTTON_CORNER_RADIUS));
        else
            g.drawRect(0, 0, float(btnWidth), float(btnHeight));
    } else if (AppSettings::MULTI_APP_BUTTON_SHAPE == AppSettings::MULTI_APP_BUTTON_SHAPE_CIRCLE) {
        // The centre at (r, r) puts the circle's box at the origin, just like the rectangles. Its
        // size comes from the radius setting, so btnWidth and btnHeight play no part here.
        float r = float(AppSettings::MULTI_APP_BUTTON_RADIUS);
        g.drawCircle(r, r, r);
    }
    g.endFill();

    auto text = std::make_shared<pf::TextField>();
    auto format = useRussianFont() ? AppSettings::mTextFormatRu : AppSettings::mTextFormat;
    format.size = float(fontSize);
    format.color = AppSettings::DESIGN_BUTTON_TEXT_COLOR;
    format.leading = float(fontLeading);
    format.align = pf::TextAlign::Center;
    text->defaultTextFormat = format;
    text->autoSize = pf::AutoSize::Center;
    text->multiline = true;
    text->mouseEnabled = false;
    text->setText(title);
    face->addChild(text);
    // Centred on the drawn shape, so the same lines serve rectangle and circle; the common
    // vertical offset and the app's own adjustments are added on top.
    const pf::Rectangle drawn = face->graphics.bounds();
    text->x = float((drawn.width - text->width()) / 2 + titleXAdjustment);
    text->y = float((drawn.height - text->height()) / 2 + AppSettings::MULTI_APP_BUTTON_TITLE_VERTICAL_OFFSET +
                    titleYAdjustment);
    return face;
}

// Pins the bar to the screen edge, which may lie outside the 1280 by 800 stage. The screen offset
// is divided by the scale to get stage units: 100 at scale 2 is 50, so at the left edge with
// padding 10 the bar gets x = -2 - 50 + 10 = -42. Only the coordinate across the edge is set; the
// other one belongs to the centring or scrolling code.
void SelectionView::updateOffset() {
    if (!AppSettings::MULTI_APP_BUNDLE || !mMultiAppButtonsContainer) return;
    double ox = mApp->mXOffset / mApp->mScale, oy = mApp->mYOffset / mApp->mScale;
    double p = AppSettings::MULTI_APP_BUTTON_CONTAINER_PADDING_FROM_THE_SIDE;
    double W = mMultiAppButtonsContainer->width(), H = mMultiAppButtonsContainer->height();
    auto& bar = *mMultiAppButtonsContainer;
    switch (AppSettings::MULTI_APP_BUTTON_POSITION) {
        case AppSettings::MULTI_APP_BUTTON_POSITION_RIGHT: bar.x = float(1280 + 4 - W + ox - p); break;
        case AppSettings::MULTI_APP_BUTTON_POSITION_LEFT: bar.x = float(-2 - ox + p); break;
        case AppSettings::MULTI_APP_BUTTON_POSITION_TOP: bar.y = float(-2 - oy + p); break;
        case AppSettings::MULTI_APP_BUTTON_POSITION_BOTTOM: bar.y = float(800 + 4 - H + oy - p); break;
        default: break;
    }
    // The arrows follow the bar's x and sit at the real top and bottom of the screen. During
    // construction this block is skipped until both exist.
    if (AppSettings::ENABLE_MULTI_APP_BUNDLE_SCROLLING && mScrollBundlesUp && mScrollBundlesDown) {
        mScrollBundlesUp->x = bar.x - 3;
        mScrollBundlesDown->x = bar.x - 3;
        mScrollBundlesUp->y = float(-oy);
        mScrollBundlesDown->y = float(800 - AssetFactory::ImgBtnScrollDown()->height() + oy);
    }
}

// Used for a bar that does not scroll: updateOffset sets the coordinate across the edge, and this
// method centres the bar along it.
void SelectionView::calculateMultiAppButtonsContainerPosistion() {
    if (!mMultiAppButtonsContainer) return;
    double W = mMultiAppButtonsContainer->width(), H = mMultiAppButtonsContainer->height();
    updateOffset();
    switch (AppSettings::MULTI_APP_BUTTON_POSITION) {
        case AppSettings::MULTI_APP_BUTTON_POSITION_RIGHT:
        case AppSettings::MULTI_APP_BUTTON_POSITION_LEFT: mMultiAppButtonsContainer->y = float((800 - H) / 2); break;
        case AppSettings::MULTI_APP_BUTTON_POSITION_TOP:
        case AppSettings::MULTI_APP_BUTTON_POSITION_BOTTOM: mMultiAppButtonsContainer->x = float((1280 - W) / 2); break;
        default: break;
    }
}

void SelectionView::calculateButtonsContainerPosition() {
    if (!mMultiAppButtonsContainer) return;
    auto lines = linesExtent();
    double w = lines.width, h = lines.height;
    double W = mMultiAppButtonsContainer->width(), H = mMultiAppButtonsContainer->height();
    double P = AppSettings::MULTI_APP_BUTTON_CONTAINER_PADDING_FROM_THE_SIDE;
    auto& c = *mButtonsContainer;
    switch (AppSettings::MULTI_APP_BUTTON_POSITION) {
        case AppSettings::MULTI_APP_BUTTON_POSITION_RIGHT:
            c.x = float((1280 - w - W - P + 10) / 2);
            c.y = float((800 - h) / 2);
            break;
        case AppSettings::MULTI_APP_BUTTON_POSITION_LEFT:
            c.x = float(P + W + (1280 - w - W - P) / 2);
            c.y = float((800 - h) / 2);
            break;
        case AppSettings::MULTI_APP_BUTTON_POSITION_TOP:
            c.x = float((1280 - w) / 2);
            c.y = float(P + H + (800 - h - H - P) / 2);
            break;
        case AppSettings::MULTI_APP_BUTTON_POSITION_BOTTOM:
            c.x = float((1280 - w) / 2);
            c.y = float((800 - h - H + 10 - P) / 2);
            break;
        default: break;
    }
}

// Moves a vertical bar so that the selected app's button has its centre at mid-height. A button at
// y 300 and 100 high gives 400 - 350 = 50. A horizontal bar is left as it is.
void SelectionView::positionMultiAppButtonsContainer() {
    if (!mMultiAppButtonsContainer) return;
    bool column = AppSettings::MULTI_APP_BUTTON_POSITION == AppSettings::MULTI_APP_BUTTON_POSITION_RIGHT ||
                  AppSettings::MULTI_APP_BUTTON_POSITION == AppSettings::MULTI_APP_BUTTON_POSITION_LEFT;
    if (!column) return;
    int selected = AppSettings::MULTI_APP_CURRENT_APP;
    // The clamp keeps the index inside the array whatever number is stored; a null entry means the
    // app has no button, and the bar stays put.
    auto& b = mAppBundleButton[size_t(std::clamp(selected, 1, 21))];
    if (!b) return;
    mMultiAppButtonsContainer->y = float(400 - (b->y + b->height() / 2));
}

// Clears the active mark everywhere, so onAppButtonClick can set it on one button without knowing
// the previous one.
void SelectionView::setEnabledAllBundleButtons() {
    for (auto& b : mAppBundleButton)
        if (b) b->setEnabled();
}

// Besides opening the screen, this also ends the pause that touchScrolling puts on the app buttons
// during a drag.
void SelectionView::enableAppBundleButtons() {
    for (int n = 1; n <= 21; ++n)
        if (mAppBundleButton[size_t(n)]) mAppBundleButton[size_t(n)]->addEventListener(pf::MouseEvent::CLICK, mOnAppClick[size_t(n)]);
}

// Called in the middle of a drag as well, so that letting go over an app button does not switch to
// that app.
void SelectionView::disableAppBundleButtons() {
    for (int n = 1; n <= 21; ++n)
        if (mAppBundleButton[size_t(n)])
            mAppBundleButton[size_t(n)]->removeEventListener(pf::MouseEvent::CLICK, mOnAppClick[size_t(n)]);
}

// Without scrolling the arrows are null and there is nothing to attach. An arrow scrolls while it
// is held: pressing starts its timer, and releasing or leaving it stops the timer. The move
// listeners are left to activateTouchScrolling, as they are needed during a drag only.
void SelectionView::enableScrolling() {
    if (!AppSettings::ENABLE_MULTI_APP_BUNDLE_SCROLLING || !mScrollBundlesUp) return;
    mScrollBundlesUp->enabled = true;
    mScrollBundlesDown->enabled = true;
    mScrollBundlesUp->addEventListener(pf::MouseEvent::MOUSE_DOWN, mOnUpDown);
    mScrollBundlesUp->addEventListener(pf::MouseEvent::MOUSE_UP, mOnUpStop);
    mScrollBundlesUp->addEventListener(pf::MouseEvent::MOUSE_OUT, mOnUpStop);
    mScrollBundlesDown->addEventListener(pf::MouseEvent::MOUSE_DOWN, mOnDownDown);
    mScrollBundlesDown->addEventListener(pf::MouseEvent::MOUSE_UP, mOnDownStop);
    mScrollBundlesDown->addEventListener(pf::MouseEvent::MOUSE_OUT, mOnDownStop);
    mMultiAppButtonsContainer->addEventListener(pf::MouseEvent::MOUSE_DOWN, mOnBarDown);
    mMultiAppButtonsContainer->addEventListener(pf::MouseEvent::MOUSE_UP, mOnBarUp);
    mTouchScrollActive = false;
}

void SelectionView::disableScrolling() {
    if (!AppSettings::ENABLE_MULTI_APP_BUNDLE_SCROLLING || !mScrollBundlesUp) return;
    mScrollBundlesUp->enabled = false;
    mScrollBundlesDown->enabled = false;
    mScrollBundlesUp->removeEventListener(pf::MouseEvent::MOUSE_DOWN, mOnUpDown);
    mScrollBundlesUp->removeEventListener(pf::MouseEvent::MOUSE_UP, mOnUpStop);
    mScrollBundlesUp->removeEventListener(pf::MouseEvent::MOUSE_OUT, mOnUpStop);
    mScrollBundlesDown->removeEventListener(pf::MouseEvent::MOUSE_DOWN, mOnDownDown);
    mScrollBundlesDown->removeEventListener(pf::MouseEvent::MOUSE_UP, mOnDownStop);
    mScrollBundlesDown->removeEventListener(pf::MouseEvent::MOUSE_OUT, mOnDownStop);
    mMultiAppButtonsContainer->removeEventListener(pf::MouseEvent::MOUSE_DOWN, mOnBarDown);
    mMultiAppButtonsContainer->removeEventListener(pf::MouseEvent::MOUSE_UP, mOnBarUp);
    // The listeners of a running drag go too, since the screen can be left before the drag has
    // ended.
    mMultiAppButtonsContainer->removeEventListener(pf::MouseEvent::MOUSE_MOVE, mOnBarMove);
    mScrollBundlesUp->removeEventListener(pf::MouseEvent::MOUSE_MOVE, mOnArrowMove);
    mScrollBundlesDown->removeEventListener(pf::MouseEvent::MOUSE_MOVE, mOnArrowMove);
    pf::Stage::instance().removeEventListener(pf::MouseEvent::MOUSE_UP, mOnStageUp);
    mTouchDown = false;
    mTouchScrollActive = false;
    // A pending tick would attach the app button listeners again after disableInteractivity has
    // removed them, so the timer is stopped here.
    if (mScrollEaseOutTimer) mScrollEaseOutTimer->stop();
}

// Up and down in these four names mean the movement of the bar, not the arrow that was pressed.
void SelectionView::startScrollUp() { if (mScrollUpTimer) mScrollUpTimer->start(); }
void SelectionView::stopScrollUp() { if (mScrollUpTimer) mScrollUpTimer->stop(); }
void SelectionView::startScrollDown() { if (mScrollDownTimer) mScrollDownTimer->start(); }
void SelectionView::stopScrollDown() { if (mScrollDownTimer) mScrollDownTimer->stop(); }

// One timer tick: 8 units upwards, stopping exactly at the limit. From -596 with a limit of -600
// the bar goes to -600, not to -604.
void SelectionView::scrollUp() {
    auto& bar = *mMultiAppButtonsContainer;
    bar.y = float(std::max<double>(bar.y - 8, mScrollMinY));
}

// The counterpart of scrollUp, bounded by mScrollMaxY.
void SelectionView::scrollDown() {
    auto& bar = *mMultiAppButtonsContainer;
    bar.y = float(std::min<double>(bar.y + 8, mScrollMaxY));
}

void SelectionView::activateTouchScrolling(pf::MouseEvent& e) {
    mTouchDown = true;
    // A new press during the short wait after a drag cancels the timer, so its work, giving the
    // app buttons their listeners back, has to be done here.
    if (mScrollEaseOutTimer && mScrollEaseOutTimer->running()) {
        mScrollEaseOutTimer->stop();
        enableAppBundleButtons();
    }
    mTouchScrollActive = false;
    // Pointer and bar positions are remembered as the base of the whole drag. The stage coordinate
    // is divided by the scale because the bar's y is in unscaled units.
    mTouchScrollEventStartStageY = e.stageY / mApp->mScale;
    mTouchScrollStageDiffY = 0;
    mTouchScrollContainerStartY = mMultiAppButtonsContainer->y;
    mMultiAppButtonsContainer->addEventListener(pf::MouseEvent::MOUSE_MOVE, mOnBarMove);
    mScrollBundlesUp->addEventListener(pf::MouseEvent::MOUSE_MOVE, mOnArrowMove);
    mScrollBundlesDown->addEventListener(pf::MouseEvent::MOUSE_MOVE, mOnArrowMove);
    pf::Stage::instance().addEventListener(pf::MouseEvent::MOUSE_UP, mOnStageUp);
}

// The bar's position is computed from the start of the drag, not from the previous event, so steps
// do not add up errors. Starting at y 200, a pointer moved from 300 to 250 gives 200 - 50 = 150,
// clamped to the scroll limits.
void SelectionView::touchScrolling(pf::MouseEvent& e) {
    if (!mTouchDown) return;
    double pointerY = e.stageY / mApp->mScale;
    mTouchScrollStageDiffY = pointerY - mTouchScrollEventStartStageY;
    mMultiAppButtonsContainer->y =
        float(std::clamp(mTouchScrollContainerStartY + mTouchScrollStageDiffY, mScrollMinY, mScrollMaxY));
    // Up to 10 units in either direction still count as a click with a slightly moving finger: the
    // bar follows, but the app buttons keep their listeners. Beyond that the press becomes a
    // scroll and they are switched off, once per drag.
    if (!mTouchScrollActive && (mTouchScrollStageDiffY < -10 || mTouchScrollStageDiffY > 10)) {
        mTouchScrollActive = true;
        disableAppBundleButtons();
    }
}

void SelectionView::deactivateTouchScrolling() {
    // Cleared first, so that the stage listener, which may see the same release, finds no drag and
    // does nothing.
    mTouchDown = false;
    // After a real scroll the app buttons are still switched off. They come back one timer tick
    // later rather than at once, so a click sent together with this release goes unheard. A press
    // that did not scroll needs no such wait.
    if (mTouchScrollActive) {
        mTouchScrollActive = false;
        if (mScrollEaseOutTimer) {
            mScrollEaseOutTimer->reset();
            mScrollEaseOutTimer->start();
        }
    }
    mMultiAppButtonsContainer->removeEventListener(pf::MouseEvent::MOUSE_MOVE, mOnBarMove);
    mScrollBundlesUp->removeEventListener(pf::MouseEvent::MOUSE_MOVE, mOnArrowMove);
    mScrollBundlesDown->removeEventListener(pf::MouseEvent::MOUSE_MOVE, mOnArrowMove);
    pf::Stage::instance().removeEventListener(pf::MouseEvent::MOUSE_UP, mOnStageUp);
}

// The timer repeats by itself, so it is stopped at its first tick and works as a single delay.
void SelectionView::scrollingEaseOut() {
    mScrollEaseOutTimer->stop();
    enableAppBundleButtons();
}

// A click on the app already shown changes nothing and makes no sound.
void SelectionView::onAppButtonClick(int appNumber) {
    if (AppSettings::MULTI_APP_CURRENT_APP == appNumber) return;
    setEnabledAllBundleButtons();
    if (mAppBundleButton[size_t(appNumber)]) mAppBundleButton[size_t(appNumber)]->setActive();
    mApp->mSoundManager->playClick();
    switchToApp(appNumber);
}

void SelectionView::switchToApp(int appNumber) {
    // A stored app that this build does not offer falls back to app 1.
    if (!isAppOffered(appNumber)) {
        std::fprintf(stderr, "SelectionView: app %d is not offered, showing app 1\n", appNumber);
        appNumber = 1;
    }
    // Has to come while the counter and the buttons of the old app are still in place, because it
    // walks over them to remove their listeners.
    disableInteractivity();
    AppSettings::MULTI_APP_CURRENT_APP = appNumber;
    // Both references to the old lines go: the one in the array here and the one held by the
    // container below.
    for (int n = 1; n <= mNumberOfButtons; ++n) mBtn[n].reset();
    mButtonsContainer->removeChildren();
    mApp->mGameEngine->setSelectedApp(appNumber);
    // The shared object's name is set before switchSharedObject runs below, and the configuration
    // before it is asked for its lines.
    if (auto** config = AppSettings::appConfig(appNumber); config && *config) {
        AppSettings::mCurrentAppConfig = *config;
        AppSettings::SHARED_OBJECT_NAME = *AppSettings::configSharedObjectName(appNumber);
    }
    mApp->mGameEngine->switchSharedObject();
    // Numbering starts again at 1 and the layout at the top, so the new lines take over the star
    // fields of the old ones.
    mNumberOfButtons = 0;
    mNextLineY = 0;
    if (AppSettings::mCurrentAppConfig) AppSettings::mCurrentAppConfig->addBundleButtons(*this);
    // The new lines may have another extent, so they are centred again before they get their
    // listeners. The totals come last, read from the engine after its switch to the new app.
    calculateButtonsContainerPosition();
    enableInteractivity();
    updateStarStats();
}
