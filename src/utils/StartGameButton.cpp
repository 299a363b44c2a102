/*
 * Shows one level as open or closed and opens it once its conditions are met. The constructor
 * picks the bitmaps by level type and stacks them as children: background, disabled face, button,
 * then star strips or star count. After that update() mostly toggles visibility, and on a star
 * level also refreshes the count and the button's faces. Whether a level is open is kept in the
 * game engine, not here: update() first unlocks from an earlier level's stars, then reads the
 * state back to choose what to show.
 */
#include "utils/StartGameButton.h"

#include <string>

#include "AppSettings.h"
#include "Main.h"
#include "utils/AssetFactory.h"
#include "utils/GameEngine.h"

namespace {
pf::BitmapPtr smoothed(pf::BitmapPtr b) {
    b->smoothing = true;
    return b;
}

// The tinted region is taken from a second bitmap, so the four star faces are all coloured over
// the same area, that of the completed star.
void transformFaces(const pf::BitmapPtr& face, const pf::BitmapPtr& sizeOf) {
    auto& data = *face->bitmapData;
    data.colorTransform(pf::Rectangle{0, 0, float(sizeOf->bitmapData->width()), float(sizeOf->bitmapData->height())},
                        AppSettings::DEISGN_MAIN_VIEW_COLOR_TRANSFORM);
}
}  // namespace

// The engine must exist before a button is built: its raw pointer is taken here, asked for the
// level type at once and kept without ownership.
StartGameButton::StartGameButton(Main* app, pf::SimpleButtonPtr button, unsigned buttonIndex)
    : mApp(app), mGameEngine(app->mGameEngine.get()), mButton(std::move(button)), mButtonIndex(buttonIndex) {
    name = mButton->name + "_Container";
    mIsStarLevel = mGameEngine->getLevelType(int(mButtonIndex)) == GameEngine::LEVEL_TYPE_BIGSTAR;

    if (mIsStarLevel) {
        mStarStats = std::make_shared<pf::TextField>();
        mStarStats->autoSize = pf::AutoSize::Left;
        // A copy, so the size and colour set below leave the shared format as it was.
        auto format = AppSettings::mTextFormat;
        format.size = 42;
        format.color = AppSettings::DESIGN_ERROR_AND_WARNING_COLOR;
        mStarStats->defaultTextFormat = format;
        mStarStats->mouseEnabled = false;
        mSingleStar = smoothed(AssetFactory::ImgStar());
        mStarBtnCompleted = smoothed(AssetFactory::ImgBtn_Star());
        mStarBtnCompletedH = smoothed(AssetFactory::ImgBtn_Star_H());
        mStarBtnNotCompleted = smoothed(AssetFactory::ImgBtn_Star_Empty());
        mStarBtnNotCompletedH = smoothed(AssetFactory::ImgBtn_Star_Empty_H());
        if (AppSettings::DESIGN_ENABLE_COLOR_TRANSFORM_OF_MAIN_VIEW_BUTTONS) {
            auto ref = AssetFactory::ImgBtn_Star();
            for (auto* f : {&mStarBtnCompleted, &mStarBtnCompletedH, &mStarBtnNotCompleted, &mStarBtnNotCompletedH})
                transformFaces(*f, ref);
        }
    } else {
        mStars_0 = smoothed(AssetFactory::ImgStars_0());
        mStars_1 = smoothed(AssetFactory::ImgStars_1());
        mStars_2 = smoothed(AssetFactory::ImgStars_2());
        mStars_3 = smoothed(AssetFactory::ImgStars_3());
    }

    // The picture's number is one above the index: index 4 loads ImgBtn_5_Disabled. Index 0 gets
    // no disabled face, which is why the regular branch of update() touches it only for levels
    // above 0.
    if (mButtonIndex >= 1 && mButtonIndex <= 13)
        mDisabledButton = smoothed(AssetFactory::getImage("ImgBtn_" + std::to_string(mButtonIndex + 1) + "_Disabled"));
    else if (mButtonIndex == 14)
        mDisabledButton = smoothed(AssetFactory::ImgBtn_Star_Disabled());

    if (AppSettings::DESIGN_ENABLE_MAIN_VIEW_BUTTONS_BG) {
        mBackground = AssetFactory::ImgBtn_Background();
        AppSettings::updateColor(mBackground, AppSettings::DESIGN_ENABLE_MAIN_VIEW_BUTTONS_BG_COLOR);
        mBackground->smoothing = true;
        mBackground->x = -4;
        mBackground->y = -4;
        mBackground->mouseEnabled = false;
        addChild(mBackground);
    }

    // Of the disabled face and the button one shows at a time. Without a disabled face the button
    // keeps its own visibility.
    if (mDisabledButton) {
        if (mGameEngine->isLevelUnlocked(int(mButtonIndex))) {
            mDisabledButton->visible = false;
            mButton->visible = true;
            if (mIsStarLevel) setStarFaces();
        } else {
            mDisabledButton->visible = true;
            mButton->visible = false;
        }
        addChild(mDisabledButton);
    }
    addChild(mButton);

    // Measured after setStarFaces() may have swapped the faces, since what follows is laid out
    // from the button's size.
    float bw = mButton->width(), bh = mButton->height();
    if (mIsStarLevel) {
        // The text goes in before placeStarStats(), because the field sizes itself to its text and
        // the placing reads that width.
        mStarStats->setText(std::to_string(mGameEngine->getTotalNumberOfStars()) + " / " +
                            std::to_string(mGameEngine->getLevelNumberOfStartToUnlock(int(mButtonIndex))));
        mStarStats->y = bh - 14;
        addChild(mStarStats);
        mSingleStar->y = bh;
        addChild(mSingleStar);
        placeStarStats();
    } else {
        // The four strips lie on the same spot and none is hidden here; update() has to run to
        // leave a single one showing.
        for (auto* s : {&mStars_0, &mStars_1, &mStars_2, &mStars_3}) {
            (*s)->x = (bw - (*s)->width()) / 2;
            (*s)->y = bh - 12;
            (*s)->mouseEnabled = false;
            addChild(*s);
        }
    }
}

// Places count and star as a row about the button's middle. With a button 100 wide, a star of 20
// and a text of 60, the text starts at 50 - 40 - 4 = 6 and the star at 6 + 60 + 6 = 72.
void StartGameButton::placeStarStats() {
    float bw = mButton->width();
    mStarStats->x = bw / 2 - (mSingleStar->width() + mStarStats->width()) / 2 - 4;
    mSingleStar->x = mStarStats->x + mStarStats->width() + 6;
}

// One star is enough for the completed look. The hit area is swapped along with the visible faces,
// so clicks follow the shape on show.
void StartGameButton::setStarFaces() {
    bool done = mGameEngine->getLevelNumberOfStars(int(mButtonIndex)) >= 1;
    auto up = done ? mStarBtnCompleted : mStarBtnNotCompleted;
    auto down = done ? mStarBtnCompletedH : mStarBtnNotCompletedH;
    mButton->upState = up;
    mButton->overState = up;
    mButton->hitTestState = up;
    mButton->downState = down;
}

void StartGameButton::update() {
    int level = int(mButtonIndex);
    if (!mIsStarLevel) {
        for (auto* s : {&mStars_0, &mStars_1, &mStars_2, &mStars_3}) (*s)->visible = false;
        // Unlocking comes before the test below, so a newly opened level shows as open in the same
        // call. Level 0 is left out, having no level before it.
        if (level > 0 && mGameEngine->getLevelNumberOfStars(level - 1) >= 1) mGameEngine->unlockLevel(level);
        if (mGameEngine->isLevelUnlocked(level)) {
            if (level > 0) {
                mDisabledButton->visible = false;
                mButton->visible = true;
            }
            // Counts outside 0 to 3 fall to the nearest strip: 5 stars show as three.
            int stars = mGameEngine->getLevelNumberOfStars(level);
            (stars <= 0 ? mStars_0 : stars == 1 ? mStars_1 : stars == 2 ? mStars_2 : mStars_3)->visible = true;
        } else if (level > 0) {
            mDisabledButton->visible = true;
            mButton->visible = false;
        }
        return;
    }

    mStarStats->visible = false;
    mSingleStar->visible = false;
    // In bundle mode the level two places back counts: level 14 looks at 12 instead of 13.
    int predecessor = AppSettings::BUNDLE_MODE ? level - 2 : level - 1;
    int total = mGameEngine->getTotalNumberOfStars();
    int needed = mGameEngine->getLevelNumberOfStartToUnlock(level);
    // Opening takes a star on the predecessor and a large enough total. With 25 of 30 stars the
    // count appears as a hint; while the predecessor has no star, the count stays hidden.
    if (mGameEngine->getLevelNumberOfStars(predecessor) >= 1) {
        if (total >= needed) {
            mGameEngine->unlockLevel(level);
        } else {
            mStarStats->visible = true;
            mSingleStar->visible = true;
        }
    }
    // Asks the engine instead of reusing the test above, so a level unlocked earlier stays open
    // whatever that test gave.
    if (mGameEngine->isLevelUnlocked(level)) {
        mDisabledButton->visible = false;
        mButton->visible = true;
        setStarFaces();
    } else {
        mDisabledButton->visible = true;
        mButton->visible = false;
    }
    // A longer text, as when 9 becomes 10, widens the field, so the row is placed anew.
    mStarStats->setText(std::to_string(total) + " / " + std::to_string(needed));
    placeStarStats();
}
