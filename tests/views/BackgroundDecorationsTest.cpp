// The menus' background picture keeps its decorations away from every control
// of every screen, at the sizes of phones and tablets, so that nothing drawn in
// the background sits under a button or can be taken for one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "AppSettings.h"
#include "Main.h"
#include "platform/Display.h"
#include "utils/StartGameButton.h"
#include "views/MainView.h"
#include "play/InkSumsGame.h"
#include "play/ScenarioRunner.h"
#include "ScriptedScreens.h"

namespace {

// Gathers the buttons of the visible tree. A hidden node ends the walk for its whole branch, and a
// button ends it too, so pictures inside a button are not listed as controls of their own. The
// pointers are borrowed from the tree and hold only while the screen stays as it is.
void collectControls(const pf::DisplayObject* o, std::vector<const pf::DisplayObject*>& out) {
    if (!o->visible) return;
    if (dynamic_cast<const pf::SimpleButton*>(o)) {
        out.push_back(o);
        return;
    }
    if (auto* c = dynamic_cast<const pf::DisplayObjectContainer*>(o))
        for (auto& k : c->children()) collectControls(k.get(), out);
}

// The plain background of each picture row: its median colour (the decorations are sparse).
std::vector<uint32_t> rowMedians(const pf::BitmapData& bmp) {
    std::vector<uint32_t> med(size_t(bmp.height()));
    std::vector<int> ch[3];
    for (int y = 0; y < bmp.height(); ++y) {
        for (auto& c : ch) c.clear();
        for (int x = 0; x < bmp.width(); ++x) {
            uint32_t p = bmp.getPixel32(x, y);
            // Shifts of 16, 8 and 0 take the three colour channels; the top byte, alpha, is left
            // out of the median.
            for (int k = 0; k < 3; ++k) ch[k].push_back(int((p >> (16 - 8 * k)) & 0xFF));
        }
        uint32_t m = 0;
        for (int k = 0; k < 3; ++k) {
            // The median needs only the middle element in its place, so the row is not fully
            // sorted. With an even width it is the upper of the two middle values: index 640 of
            // 1280.
            std::nth_element(ch[k].begin(), ch[k].begin() + long(ch[k].size() / 2), ch[k].end());
            m |= uint32_t(ch[k][ch[k].size() / 2]) << (16 - 8 * k);
        }
        med[size_t(y)] = m;
    }
    return med;
}

// A pixel of a decoration stands out of its row's plain colour.
bool decorated(const pf::BitmapData& bmp, const std::vector<uint32_t>& med, int x, int y) {
    uint32_t p = bmp.getPixel32(x, y), m = med[size_t(y)];
    for (int k = 0; k < 3; ++k) {
        int a = int((p >> (8 * k)) & 0xFF), b = int((m >> (8 * k)) & 0xFF);
        // One channel is enough. A difference of exactly 12 still counts as background and 13 does
        // not, which leaves room for slight shading within a row.
        if (std::abs(a - b) > 12) return true;
    }
    return false;
}

class BackgroundDecorations : public ::testing::Test {
protected:
    scripted::WorkFolder mFolder{"inksums-decorations"};

    // Every control shown now, checked against the decorations under it; a few
    // units around each control are kept clear too.
    void checkScreen(const std::string& screen) {
        Main* root = AppSettings::mApp;
        ASSERT_NE(root, nullptr);
        const pf::BitmapPtr& bg = root->mImgBgCustom;
        ASSERT_TRUE(bg && bg->bitmapData);
        // A screen that does not show the picture has nothing to check and passes.
        if (!play::isShown(bg.get())) return;
        const pf::BitmapData& bmp = *bg->bitmapData;
        if (mMedians.empty()) mMedians = rowMedians(bmp);
        // Control bounds come in stage coordinates, while the scan runs over bitmap pixels. The
        // inverse matrix takes one to the other at whatever scale the picture is shown.
        const pf::Matrix toPicture = bg->concatenatedMatrix().inverted();
        std::vector<const pf::DisplayObject*> controls;
        collectControls(&pf::Stage::instance(), controls);
        // Locked level tiles are pictures, not buttons, but a child sees a tile all the same.
        std::vector<std::shared_ptr<StartGameButton>> levels(root->mMainView->mBtnContainer.begin(),
                                                             root->mMainView->mBtnContainer.end());
        levels.push_back(root->mMainView->mBtn_Star_1_Container);
        for (auto& level : levels)
            if (level && level->mDisabledButton) controls.push_back(level->mDisabledButton.get());
        // Without this, a screen on which no control was found would pass with nothing compared. A
        // failed ASSERT leaves only this method, so the test still goes on to its next screen.
        ASSERT_FALSE(controls.empty()) << screen;
        for (const pf::DisplayObject* c : controls) {
            // The level tiles were added above without a visibility check, so those of a menu that
            // is not on show drop out here.
            if (!play::isShown(c)) continue;
            pf::Rectangle r = toPicture.transformRect(c->getBounds(&pf::Stage::instance()));
            
            // The margin is 6 picture pixels a side, rounded outwards and then cut to the bitmap;
            // the far edges are exclusive. With x 10.5 and width 20 the columns run from
            // floor(4.5) = 4 up to, but not including, ceil(36.5) = 37. A control wholly outside
            // the picture gives an empty range.
            const int x0 = std::max(0, int(std::floor(r.x - 6))), y0 = std::max(0, int(std::floor(r.y - 6)));
            const int x1 = std::min(bmp.width(), int(std::ceil(r.right() + 6)));
            const int y1 = std::min(bmp.height(), int(std::ceil(r.bottom() + 6)));
            int hits = 0, hx = 0, hy = 0;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x)
                    if (decorated(bmp, mMedians, x, y)) {
                        // Only the first hit's place is kept for the message; the others are just
                        // counted.
                        if (!hits) hx = x, hy = y;
                        ++hits;
                    }
            EXPECT_EQ(hits, 0) << screen << ": a decoration under '" << c->name << "' at picture (" << hx << ", "
                               << hy << "), control at (" << r.x << ", " << r.y << ") " << r.width << " x "
                               << r.height;
        }
    }
    // Filled at the first check that finds the picture shown and reused by later checks, at every
    // size, so they need a picture with the same rows.
    std::vector<uint32_t> mMedians;
};

using scripted::run;

TEST_F(BackgroundDecorations, StayClearOfEveryControlAtEveryScreenSize) {
    struct Size { int w, h; };
    const Size sizes[] = {{1280, 800}, {1422, 800}, {2400, 1080}, {2048, 1536}, {2732, 2048}, {1024, 768}};
    for (const Size& s : sizes) {
        SCOPED_TRACE(std::to_string(s.w) + " x " + std::to_string(s.h));
        std::ostringstream out, err;
        play::ScenarioRunner r(out, err);
        r.setGameFactory([] { return std::make_unique<play::InkSumsGame>(); });
        ASSERT_TRUE(run(r, "screen " + std::to_string(s.w) + " " + std::to_string(s.h) +
                               "\nseed 3\nfresh-store stores/decorations\nstart\nwait 300"))
            << err.str();
        checkScreen("topic list");
        ASSERT_TRUE(run(r, "tap @mBtn1\nwait 300")) << err.str();
        checkScreen("play-mode dialog");
        ASSERT_TRUE(run(r, "tap @mBtn0Trainer\nwait 300")) << err.str();
        checkScreen("level menu");
        ASSERT_TRUE(run(r, "tap @mBtn_1\nwait 300\nreply-right\nwait 2100")) << err.str();
        checkScreen("practice screen");
        std::string toWin;
        // One right reply was given before the practice screen was checked, so nine more make the
        // ten tasks of a level without stars. Each wait of 2100 ms outlasts the 2000 ms between a
        // right answer and the next task or the won panel.
        for (int i = 0; i < 9; ++i) toWin += "reply-right\nwait 2100\n";
        ASSERT_TRUE(run(r, toWin + "wait 300")) << err.str();
        checkScreen("won panel");
        ASSERT_TRUE(run(r, "tap @mBtnBackToMenu\nwait 300")) << err.str();
        checkScreen("level menu with a star");
        ASSERT_TRUE(run(r, "tap @mBtn_Info\nwait 300")) << err.str();
        checkScreen("information screen");
    }
}

}  // namespace
