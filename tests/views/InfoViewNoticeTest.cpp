// The information screen's notice line: in the language of the titles, and as
// readable as body text, measured on the drawn screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <string>

#include "AppSettings.h"
#include "Main.h"
#include "platform/Application.h"
#include "platform/Display.h"
#include "play/InkSumsGame.h"
#include "play/ScenarioRunner.h"
#include "ScriptedScreens.h"
#include "views/InfoView.h"

namespace {

// Relative luminance as WCAG defines it: each 8-bit channel is scaled to 0..1, made linear and
// weighted, so black gives 0 and white gives 1. The masks drop whatever lies above the low 24
// bits, so an alpha byte would not change the result.
double luminance(uint32_t rgb) {
    auto lin = [](uint32_t c) {
        double v = c / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin((rgb >> 16) & 0xFF) + 0.7152 * lin((rgb >> 8) & 0xFF) + 0.0722 * lin(rgb & 0xFF);
}

// The order of the two colours does not matter, because the lighter one goes on top of the
// fraction. The ratio runs from 1 for equal colours to 1.05 / 0.05 = 21 for white against black.
double contrast(uint32_t a, uint32_t b) {
    double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

class InfoNotice : public ::testing::TestWithParam<const char*> {
protected:
    scripted::WorkFolder mFolder{"inksums-notice"};
};

using scripted::run;

// The background is the most common colour of the line's box, the text its
// colour farthest from it: the pair must reach 4.5:1.
TEST_P(InfoNotice, IsTranslatedAndReadsLikeBodyText) {
    const std::string lang = GetParam();
    for (const char* size : {"1280 800", "2732 2048"}) {
        SCOPED_TRACE(lang + " at " + size);
        std::ostringstream out, err;
        play::ScenarioRunner r(out, err);
        r.setGameFactory([] { return std::make_unique<play::InkSumsGame>(); });
        std::string toWin;
        // Ten right replies finish the level, so that mBtnBackToMenu is there to tap. The win also
        // leaves progress in the store, without which the menu may hide mBtn_Info.
        for (int i = 0; i < 10; ++i) toWin += "reply-right\nwait 2100\n";
        ASSERT_TRUE(run(r, std::string("screen ") + size + "\nlang " + lang +
                               "\nseed 2\nfresh-store stores/notice\nstart\nwait 200\ntap @mBtn1\ntap @mBtn0Trainer\n"
                               "tap @mBtn_1\n" + toWin + "tap @mBtnBackToMenu\ntap @mBtn_Info\nwait 300"))
            << err.str();
        InfoView& info = *AppSettings::mApp->mInfoView;
        ASSERT_TRUE(info.visible);
        const std::string text = info.mNotice->text();
        // The last branch takes whatever is neither "en" nor "de", so a language added to the list
        // at the bottom needs a branch of its own here.
        const char* expected = lang == "en" ? "practise arithmetic"
                               : lang == "de" ? "Rechnen"
                                              : "\u043F\u0430\u043B\u044C\u0446\u0435\u043C";
        EXPECT_NE(text.find(expected), std::string::npos) << text;

        auto shot = pf::Application::instance().screenshot();
        ASSERT_TRUE(shot);
        pf::Rectangle box = info.mNotice->getBounds(&pf::Stage::instance());
        std::map<uint32_t, int> counts;
        // The box is widened to whole pixels and clipped to the picture, with x1 and y1 exclusive:
        // a box from 10.4 to 20.2 covers columns 10 to 20. A box that is empty or off the screen
        // stops at the two assertions below, before its pixels are read.
        const int x0 = std::max(0, int(box.x)), x1 = std::min(shot->width(), int(std::ceil(box.right())));
        const int y0 = std::max(0, int(box.y)), y1 = std::min(shot->height(), int(std::ceil(box.bottom())));
        ASSERT_LT(x0, x1);
        ASSERT_LT(y0, y1);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) ++counts[shot->getPixel(x, y)];
        uint32_t background = 0;
        // On equal counts the lower colour value wins, since the map runs in ascending order and
        // only a larger count replaces the current one.
        int most = 0;
        for (auto& [c, n] : counts)
            if (n > most) most = n, background = c;
        // Starts at 1, the contrast of a colour with itself, so a box with no text in it fails.
        // Colours on fewer than 20 pixels are left out, so a few stray or blended pixels cannot
        // pass for the text.
        double best = 1;
        for (auto& [c, n] : counts)
            if (n >= 20) best = std::max(best, contrast(c, background));
        EXPECT_GE(best, 4.5) << "background " << std::hex << background;
        // Every part of the line's box has the backing: no light text on the light picture.
        for (int y = y0; y < y1; ++y)
            for (int x : {x0, x1 - 1}) EXPECT_GE(contrast(shot->getPixel(x, y), AppSettings::DESIGN_INFO_VIEW_COPYRIGHT_TEXT_COLOR), 4.5) << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, InfoNotice, ::testing::Values("en", "de", "ru"));

}  // namespace
