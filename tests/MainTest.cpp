#include "Main.h"

#include <gtest/gtest.h>

#include "AppSettings.h"

namespace {

TEST(MainLetterbox, ScaleAndOffsetsOfTypicalScreens) {
    struct Case {
        double w, h, scale, x, y;
    } cases[] = {
        {1280, 800, 1, 0, 0},  // a tie takes the height branch
        {1422, 800, 1, 71, 0},
        {1280, 960, 1, 0, 80},
        {2732, 2048, 2.134375, 0, 170.25},
        {640, 400, 0.5, 0, 0},
        {2560, 800, 1, 640, 0},
    };
    for (const Case& c : cases) {
        Main::Letterbox lb = Main::computeLetterbox(c.w, c.h);
        EXPECT_DOUBLE_EQ(lb.scale, c.scale) << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(lb.xOffset, c.x) << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(lb.yOffset, c.y) << c.w << "x" << c.h;
    }
}

TEST(MainLanguage, NotationDefaultsMatchTheCodeExactly) {
    struct Case {
        const char* code;
        int math, decimal;
    } cases[] = {
        {"de", 2, 2}, {"ru", 2, 2}, {"fr", 1, 2}, {"cs", 1, 2}, {"es", 1, 2}, {"it", 1, 2}, {"nl", 1, 2},
        {"pl", 1, 2}, {"pt", 1, 2}, {"tr", 1, 2}, {"sv", 1, 2}, {"da", 1, 2}, {"nb", 1, 2}, {"en", 1, 1},
        {"ja", 1, 1}, {"", 1, 1},     {"de-AT", 1, 1}, {"DE", 1, 1}, {"no", 1, 1},
    };
    for (const Case& c : cases) {
        auto [math, decimal] = Main::languageDefaults(c.code);
        EXPECT_EQ(math, c.math) << c.code;
        EXPECT_EQ(decimal, c.decimal) << c.code;
    }
}

TEST(MainScreenshots, PictureSizesAndNames) {
    struct Case {
        int w, h, pw, ph;
    } cases[] = {
        {1280, 960, 2732, 2048}, {1422, 800, 2208, 1242}, {1731, 800, 2688, 1242},
        {1280, 800, 1280, 800},  {1920, 1080, 1920, 1080},
    };
    for (const Case& c : cases) {
        auto [pw, ph] = Main::screenshotSize(c.w, c.h);
        EXPECT_EQ(pw, c.pw) << c.w << "x" << c.h;
        EXPECT_EQ(ph, c.ph) << c.w << "x" << c.h;
    }
    auto app = Main::createBare();
    std::string saved = AppSettings::SCREEN_SHOT_PATH;
    AppSettings::SCREEN_SHOT_PATH = "/tmp/shots";
    EXPECT_EQ(app->nextScreenshotPath(), "/tmp/shots/screen1.png");
    AppSettings::SCREEN_SHOT_PATH = "/tmp/shots/";
    EXPECT_EQ(app->nextScreenshotPath(), "/tmp/shots/screen1.png");
    AppSettings::SCREEN_SHOT_PATH = saved;
}

}  // namespace
