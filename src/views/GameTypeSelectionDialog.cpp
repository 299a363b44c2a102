/*
 * Offers the play modes for one topic line and starts the one that is clicked. A fixed table
 * drives everything: its row index ties together a mode's button, star fields and listener, while
 * its suffixSlot finds the mode's stars and storage suffix. setButtonNumber must come before
 * showButtons, because the line number decides which modes are offered. A click on a mode switches
 * that mode on, closes the dialog and passes the line's suffix to the selection view.
 */
#include "views/GameTypeSelectionDialog.h"

#include "AppSettings.h"
#include "Main.h"
#include "games/IAppConfig.h"
#include "utils/AssetFactory.h"
#include "utils/GameEngine.h"
#include "utils/SoundManager.h"
#include "views/SelectionView.h"

const std::array<GameTypeSelectionDialog::Mode, GameTypeSelectionDialog::MODE_COUNT>& GameTypeSelectionDialog::modes() {
    // Row order is the order of the buttons on the panel and differs from suffixSlot:
    // drag-and-drop is row 0 but slot 6, the trainer row 1 but slot 0. The offered field points at
    // the setting itself, so later changes to it are seen.
    static const std::array<Mode, MODE_COUNT> table = {{
        {"mBtn00Drag_n_Drop", &AppSettings::WITH_SELECTION_BUTTON_FOR_DRAG_N_DROP, &AppSettings::enableDragAndDrop, 6,
         "ImgBtn_StartDnD", 17, 28},
        {"mBtn0Trainer", &AppSettings::WITH_SELECTION_BUTTON_FOR_TRAINER, &AppSettings::enableTrainer, 0,
         "ImgBtn_StartTrainer", 17, 28},
        {"mBtn1Zelkor", &AppSettings::WITH_SELECTION_BUTTON_FOR_ZELKOR, &AppSettings::enableZelkor, 1,
         "ImgBtn_StartZelkor", 17, 22},
        {"mBtn2Gravity", &AppSettings::WITH_SELECTION_BUTTON_FOR_GRAVITY, &AppSettings::enableGravityShot, 2,
         "ImgBtn_StartGravity", 10, 7},
        {"mBtn3TrickShot", &AppSettings::WITH_SELECTION_BUTTON_FOR_TRICK_SHOT, &AppSettings::enableTrickShot, 3,
         "ImgBtn_StartTrickShot", 14, 30},
        {"mBtn4AirShot", &AppSettings::WITH_SELECTION_BUTTON_FOR_AIR_SHOT, &AppSettings::enableAirShot, 4,
         "ImgBtn_StartAirShot", 10, 7},
        {"mBtn5Brivane", &AppSettings::WITH_SELECTION_BUTTON_FOR_BRIVANE, &AppSettings::enableBrivane, 5,
         "ImgBtn_StartBrivane", 10, 7},
    }};
    return table;
}

GameTypeSelectionDialog::GameTypeSelectionDialog(Main* app, SelectionView* selectionView)
    : mApp(app), mSelectionView(selectionView) {
    name = "GameTypeSelectionDialog";
    // This first count looks at the build settings alone, as no line is chosen yet. showButtons
    // counts again for the line.
    for (const auto& m : modes())
        if (*m.offered) ++mNumberOfButtons;

    mImgPanel = std::make_shared<pf::Sprite>();
    drawPanel(mNumberOfButtons);
    addChild(mImgPanel);
    // Measured while the panel is the sole child, so the close button is placed from the panel's
    // right edge.
    float W = width();

    auto close = AssetFactory::ImgBtnClose();
    auto closeH = AssetFactory::ImgBtnClose();
    auto top = AssetFactory::ImgBtnCloseTop();
    AppSettings::updateColor(close, AppSettings::DESIGN_BUTTON_COLOR);
    AppSettings::updateColor(closeH, AppSettings::DESIGN_BUTTON_DOWN_COLOR);
    AppSettings::updateColor(top, AppSettings::DESIGN_MAIN_BG_COLOR);
    auto closeFace = AppSettings::drawOneBitmapOverAnotherSprite(close, top);
    auto closeFaceH = AppSettings::drawOneBitmapOverAnotherSprite(closeH, top);
    mBtnClose = std::make_shared<pf::SimpleButton>(closeFace, closeFace, closeFaceH, closeFaceH);
    mBtnClose->name = "mBtnClose";
    mBtnClose->x = W - mBtnClose->width() - 12;
    mBtnClose->y = 6;
    addChild(mBtnClose);

    for (int i = 0; i < MODE_COUNT; ++i) {
        const auto& m = modes()[size_t(i)];
        // A display object has one parent, so the up and down faces need a text field and a
        // picture each, and both fields must be kept in step.
        mStarsBtn[size_t(i)] = std::make_shared<pf::TextField>();
        mStarsBtnDown[size_t(i)] = std::make_shared<pf::TextField>();
        auto up = drawButton(mStarsBtn[size_t(i)], false);
        auto down = drawButton(mStarsBtnDown[size_t(i)], true);
        for (auto& face : {up, down}) {
            auto pic = AssetFactory::getImage(m.picture);
            pic->smoothing = true;
            pic->mouseEnabled = false;
            pic->x = m.pictureX;
            pic->y = m.pictureY;
            face->addChild(pic);
        }
        auto b = std::make_shared<pf::SimpleButton>(up, up, down, down);
        b->name = m.buttonName;
        b->visible = false;
        mModeButtons[size_t(i)] = b;
        addChild(b);
        mOnModeClick[size_t(i)].set([this, i](pf::Event&) { onModeClick(i); });
    }
    mOnClose.set([this](pf::Event&) { onBtnCloseClick(); });
    mOnKey.set([this](pf::Event& e) { onKeyPress(static_cast<pf::KeyboardEvent&>(e)); });
}

// The heights follow the rows buttonPosition makes, border aside. Two rows of 200 end at 26 + 213
// + 200 = 439, within 477; three end at 652, within 700; four rows of 160 end at 26 + 3 * 173 +
// 160 = 705, within 770.
double GameTypeSelectionDialog::panelHeight(int n) {
    // Seven buttons take four rows of smaller buttons.
    return n >= 7 ? 770 : n >= 5 ? 700 : 477;
}

void GameTypeSelectionDialog::drawPanel(int numberOfButtons) {
    auto& g = mImgPanel->graphics;
    // Without the clear, a smaller panel would be drawn over the larger one and leave its lower
    // edge showing.
    g.clear();
    g.lineStyle(float(AppSettings::DESIGN_WINDOW_BORDER_THICKNESS), AppSettings::DESIGN_BUTTON_COLOR);
    g.beginFill(AppSettings::DESIGN_MAIN_BG_COLOR);
    float r = float(AppSettings::DESIGN_WINDOW_BORDER_RADIUS);
    g.drawRoundRect(0, 0, 1100, float(panelHeight(numberOfButtons)), r, r);
    g.endFill();
}

bool GameTypeSelectionDialog::offeredOnLine(int modeIndex) const {
    const Mode& m = modes()[size_t(modeIndex)];
    if (!*m.offered) return false;
    // With no configuration the build setting decides alone. The configuration is asked by
    // suffixSlot, not by row index.
    return !AppSettings::mCurrentAppConfig || AppSettings::mCurrentAppConfig->offersPlayMode(mButtonNumber, m.suffixSlot);
}

pf::SpritePtr GameTypeSelectionDialog::drawButton(const std::shared_ptr<pf::TextField>& starTextField, bool downState) {
    auto face = std::make_shared<pf::Sprite>();
    auto& g = face->graphics;
    uint32_t border = AppSettings::DESIGN_AUXILIARY_BUTTON_ENABLE_CUSTOM_BORDER_COLOR
                          ? AppSettings::DESIGN_AUXILIARY_BUTTON_CUSTOM_BORDER_COLOR
                          : AppSettings::DESIGN_BUTTON_BORDER_COLOR;
    g.lineStyle(float(AppSettings::DESIGN_BUTTON_BORDER_THICKNESS), border);
    g.beginFill(downState ? AppSettings::DESIGN_AUXILIARY_BUTTON_DOWN_COLOR : AppSettings::DESIGN_AUXILIARY_BUTTON_COLOR);
    float r = float(AppSettings::DESIGN_BUTTON_BORDER_RADIUS);
    g.drawRoundRect(0, 0, float(BUTTON_WIDTH), float(BUTTON_HEIGHT), r, r);
    g.endFill();
    // Size is taken before the star and text are added, so both are placed from the drawn
    // rectangle.
    float w = face->width(), h = face->height();

    auto star = AssetFactory::ImgStar();
    star->smoothing = true;
    star->mouseEnabled = false;
    star->x = w - star->width() - 8;
    star->y = h - star->height() - 8;
    face->addChild(star);

    auto format = AppSettings::mTextFormat;
    format.size = 40;
    format.color = AppSettings::DESIGN_AUXILIARY_BUTTON_TEXT_COLOR;
    starTextField->defaultTextFormat = format;
    starTextField->autoSize = pf::AutoSize::Right;
    starTextField->mouseEnabled = false;
    // The placeholder gives the field a width to place it by. Its right edge, 8 left of the star,
    // is the edge setButtonNumber keeps.
    starTextField->setText("---");
    starTextField->x = star->x - starTextField->width() - 8;
    starTextField->y = star->y + (star->height() - starTextField->height()) / 2;
    face->addChild(starTextField);
    return face;
}

void GameTypeSelectionDialog::setButtonNumber(int buttonNumber) {
    // The number is stored even when it is out of range; the star totals then stay as they were.
    mButtonNumber = buttonNumber;
    if (buttonNumber < 1 || buttonNumber > SelectionView::MAX_LINES) return;
    const auto& row = mSelectionView->mButtonStorageSuffixes[size_t(buttonNumber)];
    for (int i = 0; i < MODE_COUNT; ++i) {
        int total = mApp->mGameEngine->getTotalNumberOfStarsBundle(row[size_t(modes()[size_t(i)].suffixSlot)]);
        for (auto* t : {&mStarsBtn[size_t(i)], &mStarsBtnDown[size_t(i)]}) {
            // Keeps the total flush with the star whatever its length: a field at x 200 and 60
            // wide ends at 260, so a new text 40 wide moves to x 220.
            float right = (*t)->x + (*t)->width();
            (*t)->setText(std::to_string(total));
            (*t)->x = right - (*t)->width();
        }
    }
}

// Places buttons in two columns 26 apart, with an odd last button centred on its own row. For W =
// 1100 and buttons of 400 x 200, left is 137, right 563 and centre 350, so the third of three
// lands at (350, 239). One or two buttons are centred vertically instead: with H = 477, y is
// 138.5. Seven buttons of 320 x 160 put the last at (390, 545).
pf::Point GameTypeSelectionDialog::buttonPosition(int k, int n, double W, double H, double w, double h) {
    double cx = W / 2;
    double left = cx - w - 13, right = cx + 13, centre = cx - w / 2;
    double row1 = 26, row2 = 26 + h + 13, row3 = 26 + 2 * (h + 13);
    double x = 0, y = 0;
    switch (k) {
        case 1: x = n == 1 ? centre : left; y = (n == 1 || n == 2) ? H / 2 - h / 2 : row1; break;
        case 2: x = right; y = n == 2 ? H / 2 - h / 2 : row1; break;
        case 3: x = n == 3 ? centre : left; y = row2; break;
        case 4: x = right; y = row2; break;
        case 5: x = n == 5 ? centre : left; y = row3; break;
        case 6: x = right; y = row3; break;
        // Seven modes: the seventh gets a fourth row, centred (the buttons are drawn smaller then).
        default: x = centre; y = 26 + 3 * (h + 13); break;
    }
    return {float(x), float(y)};
}

void GameTypeSelectionDialog::setButtonCoordinates(pf::SimpleButton& button) {
    // Counts placed buttons from 1, so showButtons must set it to 0 before each pass and have
    // mNumberOfButtons ready.
    ++mCurrentButton;
    auto panel = mImgPanel->getBounds(this);
    // Measured by the drawn face: the star total's text box may reach past it.
    auto face = std::dynamic_pointer_cast<pf::Sprite>(button.upState);
    pf::Rectangle drawn = face ? face->graphics.bounds() : button.getBounds(nullptr);
    // Four rows of full-size buttons do not fit the canvas.
    float scale = mNumberOfButtons >= 7 ? 0.8f : 1.0f;
    button.scaleX = button.scaleY = scale;
    // The drawn size is unscaled, so it is multiplied here to get the size the button takes up on
    // the panel.
    auto p = buttonPosition(mCurrentButton, mNumberOfButtons, panel.width, panel.height, drawn.width * scale,
                            drawn.height * scale);
    button.x = p.x;
    button.y = p.y;
}

void GameTypeSelectionDialog::showButtons() {
    // A configuration may offer fewer modes on some lines: the panel follows the count.
    int n = 0;
    for (int i = 0; i < MODE_COUNT; ++i) n += offeredOnLine(i) ? 1 : 0;
    // Compares with the count from the last call, so mNumberOfButtons may change only afterwards.
    // Going from 7 to 6 modes shrinks the panel from 770 to 700 and centres it again within 800;
    // going from 6 to 5 keeps the height, so panel and y stay.
    if (panelHeight(n) != panelHeight(mNumberOfButtons)) {
        drawPanel(n);
        y = float((800 - mImgPanel->height()) / 2);
    }
    mNumberOfButtons = n;
    mCurrentButton = 0;
    for (int i = 0; i < MODE_COUNT; ++i) {
        mModeButtons[size_t(i)]->visible = false;
        // Modes not offered are passed over without counting, so the remaining buttons close up.
        if (!offeredOnLine(i)) continue;
        mModeButtons[size_t(i)]->visible = true;
        setButtonCoordinates(*mModeButtons[size_t(i)]);
    }
}

void GameTypeSelectionDialog::enableInteractivity() {
    mBtnClose->addEventListener(pf::MouseEvent::CLICK, mOnClose);
    for (int i = 0; i < MODE_COUNT; ++i) mModeButtons[size_t(i)]->addEventListener(pf::MouseEvent::CLICK, mOnModeClick[size_t(i)]);
    // The key listener sits on the shared stage, so it must come off with the others when the
    // dialog stops taking input, or it would go on catching the back key.
    pf::Stage::instance().addEventListener(pf::KeyboardEvent::KEY_DOWN, mOnKey);
}

void GameTypeSelectionDialog::disableInteractivity() {
    mBtnClose->removeEventListener(pf::MouseEvent::CLICK, mOnClose);
    for (int i = 0; i < MODE_COUNT; ++i)
        mModeButtons[size_t(i)]->removeEventListener(pf::MouseEvent::CLICK, mOnModeClick[size_t(i)]);
    pf::Stage::instance().removeEventListener(pf::KeyboardEvent::KEY_DOWN, mOnKey);
}

void GameTypeSelectionDialog::onBtnCloseClick() {
    mSelectionView->closeGameTypeSelectionDialog();
    mApp->mSoundManager->playClick();
}

void GameTypeSelectionDialog::onKeyPress(pf::KeyboardEvent& e) {
    if (e.keyCode != pf::Keys::BACK) return;
    // Stops the same press from also reaching later stage listeners or the platform's default back
    // action.
    e.preventDefault();
    e.stopImmediatePropagation();
    onBtnCloseClick();
}

void GameTypeSelectionDialog::activateGameBundle() {
    // Outside 1 to 20, or with no configuration, this does nothing and onModeClick carries on.
    if (mButtonNumber >= 1 && mButtonNumber <= 20 && AppSettings::mCurrentAppConfig)
        AppSettings::mCurrentAppConfig->onBundleBtnClick(mButtonNumber);
}

void GameTypeSelectionDialog::onModeClick(int modeIndex) {
    const auto& m = modes()[size_t(modeIndex)];
    // The mode is switched on first, so the reset, the close and the configuration's handler run
    // with it already chosen.
    m.enable();
    mSelectionView->resetCurrentSettings();
    mSelectionView->closeGameTypeSelectionDialog();
    activateGameBundle();
    // mButtonNumber is still needed after the dialog is closed, so closing must not reset it. A
    // number out of range gives suffix 0. The suffix is read after the configuration's handler, so
    // a change made there would count.
    int suffix = 0;
    if (mButtonNumber >= 1 && mButtonNumber <= SelectionView::MAX_LINES)
        suffix = mSelectionView->mButtonStorageSuffixes[size_t(mButtonNumber)][size_t(m.suffixSlot)];
    mSelectionView->deactivate(suffix);
}
