// Every picture of the asset table is embedded, decodes, and has the size the
// screens lay it out with.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Assets.h"
#include "platform/Image.h"
#include "utils/AssetFactory.h"

namespace {

// Pictures embedded by the classes that use them instead of the table.
const std::vector<std::string> kOwnPictures = {"CustomBackground",      "ImgBtnShowNotepad",
                                               "ImgBtnHideNotepad",     "ImgBtnHideNotepadTop",
                                               "ImgBtnResetNotepad",    "ImgBtnResetNotepadTop"};

std::shared_ptr<pf::BitmapData> decode(const std::string& name) {
    auto bytes = pf::embeddedFile("images/" + name + ".svg");
    if (bytes.empty()) return nullptr;
    return pf::decodeImage(bytes);
}

struct Size {
    int w, h;
};

Size sizeOf(const std::string& name) {
    auto bmp = decode(name);
    return bmp ? Size{bmp->width(), bmp->height()} : Size{0, 0};
}

// Until the platform decodes SVG there is nothing to measure.
bool svgDecoderPresent() {
    static const std::string probe =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\"><rect width=\"4\" height=\"4\"/></svg>";
    return pf::decodeImage({reinterpret_cast<const uint8_t*>(probe.data()), probe.size()}) != nullptr;
}

#define REQUIRE_SVG_DECODER() \
    if (!svgDecoderPresent()) GTEST_SKIP() << "pf::decodeImage does not decode SVG yet"

int visiblePixels(const pf::BitmapData& bmp) {
    int n = 0;
    for (int i = 0; i < bmp.width() * bmp.height(); ++i) n += (bmp.pixels()[i] >> 24) > 0;
    return n;
}

}  // namespace

TEST(Art, EveryPictureIsEmbeddedAsSvg) {
    std::vector<std::string> names = AssetFactory::imageNames();
    names.insert(names.end(), kOwnPictures.begin(), kOwnPictures.end());
    for (const std::string& name : names) {
        auto bytes = pf::embeddedFile("images/" + name + ".svg");
        std::string head(bytes.begin(), bytes.begin() + std::min<size_t>(bytes.size(), 5));
        EXPECT_EQ(head, "<svg ") << name;
    }
}

// The run-time rasteriser ignores or mangles these: text is not drawn, clips,
// masks, filters and style sheets are ignored, and dashed strokes pick up
// stray edges from earlier pictures decoded in the same run.
TEST(Art, PicturesUseOnlyWhatTheRasteriserDraws) {
    const char* unsupported[] = {"<text", "clipPath", "<mask", "<filter", "<pattern", "<style", "<use", "<symbol",
                                 "stroke-dasharray", "<image"};
    std::vector<std::string> names = AssetFactory::imageNames();
    names.insert(names.end(), kOwnPictures.begin(), kOwnPictures.end());
    for (const std::string& name : names) {
        auto bytes = pf::embeddedFile("images/" + name + ".svg");
        std::string text(bytes.begin(), bytes.end());
        for (const char* u : unsupported) EXPECT_EQ(text.find(u), std::string::npos) << name << " uses " << u;
    }
}

TEST(Art, EveryPictureIsEmbeddedAndDrawsSomething) {
    REQUIRE_SVG_DECODER();
    std::vector<std::string> names = AssetFactory::imageNames();
    ASSERT_EQ(names.size(), 194u);
    names.insert(names.end(), kOwnPictures.begin(), kOwnPictures.end());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        auto bmp = decode(name);
        ASSERT_NE(bmp, nullptr) << "not embedded or not decodable";
        EXPECT_GT(bmp->width(), 0);
        EXPECT_GT(bmp->height(), 0);
        EXPECT_GT(visiblePixels(*bmp), 0) << "decodes to a blank picture";
    }
}

TEST(Art, SizesFixedByTheLayouts) {
    REQUIRE_SVG_DECODER();
    struct Expect {
        std::string name;
        int w, h;
    };
    std::vector<Expect> fixed = {
        {"ImgBtnBottom", 103, 103},          {"ImgBtnResetNotepad", 103, 103},  // pencil buttons are 103 squares
        {"ImgTarget", 54, 54},               {"ImgTargetTrickShot", 54, 54},
        {"ImgPhysicsBrick110x12", 110, 12},  {"ImgPhysicsWheel20", 20, 20},
        {"TrickBar", 150, 40},               {"TrickBarBack", 150, 40},
        {"BirdTrjectory2", 4, 4},            // centred by a half size of 2
        {"ImgBtnReset", 554, 121},           // fills the optional 554 x 121 border
        {"ImgBg", 1880, 1000},               {"ImgBgPromo", 1880, 1000},
        {"CustomBackground", 1880, 1000},    // layers from (-300, -100) over the letterbox
    };
    for (int n = 1; n <= 10; ++n) fixed.push_back({"ImgDefence" + std::to_string(n), 12, 10 * n});
    for (const Expect& e : fixed) {
        SCOPED_TRACE(e.name);
        Size s = sizeOf(e.name);
        EXPECT_EQ(s.w, e.w);
        EXPECT_EQ(s.h, e.h);
    }
    // The two halves of a notation switch together fill the reset button's frame.
    Size l = sizeOf("ImgBtnBgSelectLeft"), r = sizeOf("ImgBtnBgSelectRight");
    EXPECT_EQ(l.w, r.w);
    EXPECT_EQ(l.w + r.w, 554);
    EXPECT_EQ(l.h, 121);
    EXPECT_EQ(r.h, 121);
    // The bottom strip spans the layers' width from (-300, 780) to below the canvas.
    Size strip = sizeOf("ImgBgBottom");
    EXPECT_EQ(strip.w, 1880);
    EXPECT_GE(780 + strip.h, 800);
}

TEST(Art, GlyphsShareTheRowHeight) {
    REQUIRE_SVG_DECODER();
    std::vector<std::string> glyphs = {"ImgQuestion", "ImgPlus",       "ImgMinus",       "ImgMinusRed",
                                       "ImgMinusGreen", "ImgMultiply", "ImgDivide",      "ImgMultiplyEN",
                                       "ImgDivideEN", "ImgEquals",     "ImgComma",       "ImgCommaRed",
                                       "ImgCommaGreen", "ImgDot",      "ImgDotRed",      "ImgDotGreen",
                                       "ImgBracketLeft", "ImgBracketRight"};
    for (int d = 0; d <= 9; ++d)
        for (const char* suffix : {"", "W", "R"}) glyphs.push_back("Img" + std::to_string(d) + suffix);
    for (const std::string& g : glyphs) {
        SCOPED_TRACE(g);
        EXPECT_EQ(sizeOf(g).h, 131);  // the fraction layouts step one glyph height
    }
    // A digit and its red and green forms have one width, so a recoloured row keeps its layout.
    for (int d = 0; d <= 9; ++d) {
        std::string base = "Img" + std::to_string(d);
        EXPECT_EQ(sizeOf(base).w, sizeOf(base + "W").w) << base;
        EXPECT_EQ(sizeOf(base).w, sizeOf(base + "R").w) << base;
    }
    for (const char* sep : {"ImgComma", "ImgDot", "ImgMinus"}) {
        EXPECT_EQ(sizeOf(sep).w, sizeOf(std::string(sep) + "Red").w) << sep;
        EXPECT_EQ(sizeOf(sep).w, sizeOf(std::string(sep) + "Green").w) << sep;
    }
    Size bar = sizeOf("ImgFractionSeparator");
    EXPECT_GT(bar.w, 0);
    EXPECT_LT(bar.h, 30);  // numerator and denominator sit right on it
}

TEST(Art, PicturesFitWhereTheScreensPutThem) {
    REQUIRE_SVG_DECODER();
    // Level images: the colour transform covers the size of ImgBtn_1 for all of them,
    // and the cells are 216 x 192 with the range row at y 600 below row 3 (y 404).
    Size level = sizeOf("ImgBtn_1");
    std::vector<std::string> levelFaces = {"ImgBtn_Star", "ImgBtn_Star_H", "ImgBtn_Star_Empty",
                                           "ImgBtn_Star_Empty_H", "ImgBtn_Star_Disabled"};
    for (int n = 1; n <= 14; ++n) {
        levelFaces.push_back("ImgBtn_" + std::to_string(n));
        levelFaces.push_back("ImgBtn_" + std::to_string(n) + "_H");
        if (n >= 2) levelFaces.push_back("ImgBtn_" + std::to_string(n) + "_Disabled");
    }
    for (const std::string& f : levelFaces) {
        Size s = sizeOf(f);
        EXPECT_EQ(s.w, level.w) << f;
        EXPECT_EQ(s.h, level.h) << f;
    }
    EXPECT_LT(level.w, 216);
    Size strip = sizeOf("ImgStars_0");
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(sizeOf("ImgStars_" + std::to_string(n)).w, strip.w);
    EXPECT_LE(strip.w, level.w);
    EXPECT_LE(404 + level.h - 12 + strip.h, 600);  // the strip hangs 12 units into the button
    Size backing = sizeOf("ImgBtn_Background");  // drawn from (-4, -4)
    EXPECT_EQ(backing.w, level.w + 8);
    EXPECT_EQ(backing.h, level.h + 8);
    Size back = sizeOf("ImgBtn_BackToSelection");  // centred in the first cell
    EXPECT_LE(back.w, level.w);
    EXPECT_LE(back.h, level.h);

    // Progress bar: 30 markers 15 apart across the 1280-unit canvas.
    Size marker = sizeOf("ImgProgressGreen");
    EXPECT_EQ(marker.w, sizeOf("ImgProgressGrey").w);
    EXPECT_LE(30 * marker.w + 29 * 15, 1280);

    // Won and lost panels (560 x 300): stars in the upper 160 units, restart from y 160.
    for (const char* s : {"ImgYouWonStars1", "ImgYouWonStars2", "ImgYouWonStars3", "ImgYouWonSingleBigStar"}) {
        EXPECT_LE(sizeOf(s).h, 160) << s;
        EXPECT_LE(sizeOf(s).w, 560) << s;
    }
    EXPECT_LE(160 + sizeOf("ImgBtn_Restart").h, 300);
    EXPECT_LE(20 + sizeOf("ImgGameLostFace").h, 160);

    // Mode pictures inside their 400 x 200 faces at their offsets.
    struct Offset {
        const char* name;
        int x, y;
    };
    for (Offset o : {Offset{"ImgBtn_StartDnD", 17, 28}, Offset{"ImgBtn_StartTrainer", 17, 28},
                     Offset{"ImgBtn_StartZelkor", 17, 22}, Offset{"ImgBtn_StartGravity", 10, 7},
                     Offset{"ImgBtn_StartTrickShot", 14, 30}, Offset{"ImgBtn_StartAirShot", 10, 7},
                     Offset{"ImgBtn_StartBrivane", 10, 7}}) {
        Size s = sizeOf(o.name);
        EXPECT_LE(o.x + s.w, 400) << o.name;
        EXPECT_LE(o.y + s.h, 200) << o.name;
    }
    // The topic-line sling is shown at (6, 6) on a 70-unit line.
    EXPECT_LE(sizeOf("ImgSlingFull").h, 58);
    // The Brivane sling picture is the base from y 645 down to the bottom strip.
    EXPECT_GE(645 + sizeOf("ImgSlingNew").h, 780);
}

TEST(Art, NotepadResetIsTheFractionButtonPicture) {
    auto a = pf::embeddedFile("images/ImgBtnResetNotepad.svg");
    auto b = pf::embeddedFile("images/ImgBtnBottom.svg");
    ASSERT_FALSE(a.empty());
    EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin(), b.end()));
}
