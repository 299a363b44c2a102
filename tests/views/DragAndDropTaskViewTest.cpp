// The drag-and-drop screen on a whole root with the spoken table loaded.
#include "views/DragAndDropTaskView.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "AppSettings.h"
#include "../AppSettingsSnapshot.h"
#include "Main.h"
#include "platform/Store.h"
#include "platform/Time.h"
#include "utils/SoundManager.h"
#include "utils/drag_and_drop/DragAndDropSprites.h"

namespace fs = std::filesystem;

namespace {

// Builds a whole root in virtual time with the drag-and-drop mode switched on, and opens its view
// at level 0. The settings, the clock and the store directory are shared by the whole process, so
// TearDown has to put them back for the tests that follow.
class DragAndDropTaskViewTest : public ::testing::Test {
protected:
    fs::path dir;
    SavedBuildSettings saved;
    // These two initialisers run when the fixture is constructed, before SetUp overwrites the
    // settings, so they hold the values to restore.
    bool wasEnabled = AppSettings::ENABLE_DRAG_N_DROP_MODE;
    int wasLanguage = AppSettings::DRAG_N_DROP_LANGUAGE;
    std::shared_ptr<Main> app;
    // Borrowed from the root: it dangles once the root is reset.
    DragAndDropTaskView* view = nullptr;

    void SetUp() override {
        // The process id and the test name keep parallel runs and neighbouring tests out of each
        // other's stores.
        dir = fs::temp_directory_path() /
              ("inksums-dnd-" + std::to_string(::getpid()) + "-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        pf::LocalStore::setDirectory(dir.string());
        pf::LocalStore::resetCache();
        pf::Clock::instance().useVirtual(true);
        AppSettings::ENABLE_DRAG_N_DROP_MODE = true;
        AppSettings::DRAG_N_DROP_LANGUAGE = AppSettings::ENGLISH_LANGUAGE;
        // The store, the clock and the mode switches are set by now, so the root is built under
        // them from the start.
        app = std::make_shared<Main>();
        view = app->mDragAndDropView.get();
        ASSERT_TRUE(view);
        AppSettings::GAME_MODE = 216;
        AppSettings::enableDragAndDrop();
        view->activate(0);
    }
    void TearDown() override {
        // The root goes first, while the settings, store and clock it was built with are still in
        // force.
        app.reset();
        AppSettings::ENABLE_DRAG_N_DROP_MODE = wasEnabled;
        AppSettings::DRAG_N_DROP_LANGUAGE = wasLanguage;
        AppSettings::enableTrainer();
        pf::LocalStore::resetCache();
        pf::LocalStore::setDirectory("");
        pf::Clock::instance().useVirtual(false);
        std::error_code ec;
        // With an error code a failed removal does not throw out of TearDown.
        fs::remove_all(dir, ec);
    }
    // The event goes straight to the given object with no hit test, so the tile's place on the
    // screen does not matter. The pointer id tells fingers apart.
    static void press(pf::DisplayObject& o, int pointerId = 0) {
        pf::MouseEvent e(pf::MouseEvent::MOUSE_DOWN, true);
        e.pointerId = pointerId;
        o.dispatchEvent(e);
    }
    static void release(pf::DisplayObject& o, int pointerId = 0) {
        pf::MouseEvent e(pf::MouseEvent::MOUSE_UP, true);
        e.pointerId = pointerId;
        o.dispatchEvent(e);
    }
    SoundManager& sound() { return *app->mSoundManager; }
    // A press during a clip says nothing, so each case has to start from silence.
    void quiet() {
        sound().stopSound();
        sound().resetSoundManager();
    }
};

}  // namespace

TEST_F(DragAndDropTaskViewTest, TouchingSaysTilesSignsAndShownNumbers) {
    // Mode 216 hides the second operand.
    ASSERT_EQ(view->mGameEngine->blankSlot(), 1);
    // The expected clip of a number is its own value, and tile 7 stands at index 6. The operand
    // and result values are read while this table is built, so the task must not change during the
    // loop.
    struct Case {
        const char* what;
        pf::DisplayObject* pressed;
        int spoken;  // -1: nothing
    } cases[] = {
        {"tile 7", view->mDigitSpriteArray[6].get(), 7},
        {"plus", view->mPlus.get(), SoundManager::SOUND_PLUS},
        {"minus", view->mMinus.get(), SoundManager::SOUND_MINUS},
        {"equals", view->mEquals.get(), SoundManager::SOUND_EQUALS},
        {"first number", view->mOperand1.get(), view->mOperand1->mCurrentValue},
        {"result", view->mResult.get(), view->mResult->mCurrentValue},
        {"the blank", view->mOperand2.get(), -1},
    };
    for (const auto& c : cases) {
        quiet();
        press(*c.pressed);
        // Checked both ways: a part with a clip must start one, and the blank must leave the
        // manager silent.
        EXPECT_EQ(sound().isSoundPlaying(), c.spoken >= 0) << c.what;
        if (c.spoken >= 0) EXPECT_EQ(sound().indexOfPlayingSound(), c.spoken) << c.what;
        // Ends the drag this press may have begun; a tile still held would keep the next one from
        // being picked up.
        release(*c.pressed);
    }
    // A tile pressed while a clip plays is dragged but says nothing.
    quiet();
    press(*view->mPlus);
    // Counted after the plus sign's clip has started. An equal count later shows that the tile did
    // not start one, and the playing index shows that the plus sign's clip was not replaced.
    int started = sound().spokenClipsStarted();
    press(*view->mDigitSpriteArray[2]);
    EXPECT_EQ(view->draggedTile(), view->mDigitSpriteArray[2].get());
    EXPECT_EQ(sound().spokenClipsStarted(), started);
    EXPECT_EQ(sound().indexOfPlayingSound(), SoundManager::SOUND_PLUS);
}

TEST_F(DragAndDropTaskViewTest, OneDragAtATimeAndTheHeldTileOnTop) {
    auto& first = *view->mDigitSpriteArray[0];
    auto& second = *view->mDigitSpriteArray[1];
    press(first, 0);
    press(second, 1);
    EXPECT_EQ(view->draggedTile(), &first);
    // The last child is drawn over its siblings, so the held tile passes above the others.
    EXPECT_EQ(view->getChildIndex(&first), view->numChildren() - 1);
    // The second finger's release does not end the first finger's drag.
    release(second, 1);
    EXPECT_EQ(view->draggedTile(), &first);
    // The pointer leaving the window ends it like a release: judged, then home.
    pf::Event leave(pf::Event::POINTER_LEAVE);
    pf::Stage::instance().dispatchEvent(leave);
    EXPECT_EQ(view->draggedTile(), nullptr);
    EXPECT_FALSE(first.mDragMode);
}

// The same key event is sent twice, with input off and then on, so the only difference between the
// two outcomes is the view's input state.
TEST_F(DragAndDropTaskViewTest, BackKeyOnlyWhileInputIsOn) {
    view->disableInteractivity();
    pf::KeyboardEvent key(pf::KeyboardEvent::KEY_DOWN);
    key.keyCode = pf::Keys::BACK;
    pf::Stage::instance().dispatchEvent(key);
    EXPECT_EQ(app->mCurrentView, Main::VIEW_DRAG_N_DROP);
    view->enableInteractivity();
    pf::Stage::instance().dispatchEvent(key);
    EXPECT_EQ(app->mCurrentView, Main::VIEW_MAIN);
    EXPECT_FALSE(view->visible);
}
