/*
 * Draws small scenes without a window, takes screenshots and compares single pixels with colours
 * worked out by hand; text measuring and image decoding are tested without a stage. The drawing
 * tests share one application and one stage, so each calls startHeadless with its own size, then
 * empties the stage before adding to it and again at the end. Probed colours may be off by a few
 * steps per channel, while the test of shared textures compares two screenshots exactly.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <span>

#include "platform/Application.h"
#include "platform/Display.h"
#include "platform/Image.h"
#include "play/DemoScene.h"

using namespace pf;

namespace {
// Largest difference among the three low bytes. The top byte is left out, so an opaque screenshot
// pixel can be compared with a plain RGB value: 0xFF878F97 against 0x858F98 gives 2.
int channelDiff(uint32_t a, uint32_t b) {
    int d = 0;
    for (int s : {0, 8, 16}) d = std::max(d, std::abs(int((a >> s) & 0xFF) - int((b >> s) & 0xFF)));
    return d;
}

bool startHeadless(int width, int height) {
    AppOptions o;
    o.headless = true;
    o.screenWidth = width;
    o.screenHeight = height;
    o.audio = false;
    return Application::instance().init(o);
}

std::shared_ptr<Bitmap> square(uint32_t argb, float x, float y) {
    auto b = std::make_shared<Bitmap>(std::make_shared<BitmapData>(40, 40, true, argb));
    b->x = x;
    b->y = y;
    return b;
}
}  // namespace

TEST(Render, HeadlessScreenshotShowsTransformsTintsAndAlpha) {
    Application& app = Application::instance();
    ASSERT_TRUE(startHeadless(320, 200));
    EXPECT_NE(app.rendererName(), "none");
    Stage& st = Stage::instance();
    st.removeChildren();
    st.color = 0x102030;
    EXPECT_EQ(st.stageWidth, 320);

    auto plain = st.addChild(square(0xFFFF0000, 10, 10));
    auto tinted = st.addChild(square(0xFFFF0000, 60, 10));
    tinted->colorTransform.setColor(0x00FF80);
    auto half = st.addChild(square(0xFFFFFFFF, 110, 10));
    // White at half strength over the stage colour: red (255 + 16) / 2 = 135.5, green 143.5, blue
    // 151.5, hence the probe 0x878F97.
    half->alpha = 0.5f;
    auto dimmed = st.addChild(square(0xFFFFFFFF, 160, 10));
    dimmed->colorTransform.redMultiplier = 0.5f;
    dimmed->colorTransform.greenMultiplier = 0;
    auto turned = st.addChild(square(0xFF0000FF, 250, 20));
    // The turn is about the bitmap's own top left corner. The unturned square would cover the
    // probe (275, 25), the diamond does not: 5 below its tip it reaches only 5 to each side.
    turned->rotation = 45;  // a diamond hanging from (250, 20)
    auto brighter = st.addChild(square(0xFF404040, 10, 50));
    brighter->colorTransform.redMultiplier = 2;      // beyond what vertex colours can do
    // 0x40 doubled gives red 0x80, green stays 0x40 and blue falls to 0: the probe 0x804000.
    brighter->colorTransform.blueOffset = -0x40;
    auto shape = std::make_shared<Shape>();
    shape->graphics.lineStyle(4, 0x00FF00);
    shape->graphics.beginFill(0xFFFF00);
    shape->graphics.drawRoundRect(10, 100, 100, 60, 20);
    st.addChild(shape);

    auto shot = app.screenshot();
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width(), 320);
    ASSERT_EQ(shot->height(), 200);
    struct Probe { int x, y; uint32_t rgb; const char* what; };
    const Probe probes[] = {
        {5, 5, 0x102030, "stage colour"},
        {30, 30, 0xFF0000, "plain bitmap"},
        {80, 30, 0x00FF80, "tinted to one colour"},
        {130, 30, 0x878F97, "half alpha over the stage"},
        {180, 30, 0x8000FF, "multipliers"},
        {250, 60, 0x0000FF, "rotated: the diamond's middle"},
        {275, 25, 0x102030, "rotated: outside the diamond"},
        {30, 70, 0x804000, "multiplier above 1 and a negative offset"},
        {60, 130, 0xFFFF00, "shape fill"},
        {60, 100, 0x00FF00, "shape outline on the edge"},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.what);
        EXPECT_LE(channelDiff(shot->getPixel32(p.x, p.y), p.rgb), 3) << std::hex << shot->getPixel32(p.x, p.y);
    }
    // The software path draws the same picture.
    BitmapData soft(320, 200, false, 0xFF102030);
    // soft starts out filled with the stage colour, as the two probes that hit no object and the
    // half-transparent one need.
    soft.draw(st);
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.what);
        EXPECT_LE(channelDiff(soft.getPixel32(p.x, p.y), p.rgb), 3) << std::hex << soft.getPixel32(p.x, p.y);
    }
    // A change of pixels shows in the next frame (the texture is uploaded again).
    auto data = std::static_pointer_cast<Bitmap>(plain)->bitmapData;
    // The bitmap sits at (10, 10), so screen row 15 is its row 5, now green, and row 40 is its row
    // 30, still red.
    data->fillRect({0, 0, 40, 20}, 0xFF00FF00);  // only the top half: a partial upload
    shot = app.screenshot();
    EXPECT_LE(channelDiff(shot->getPixel32(30, 15), 0x00FF00), 3);
    EXPECT_LE(channelDiff(shot->getPixel32(30, 40), 0xFF0000), 3);
    // Row 35, column 20, which is (30, 45) on the screen. A write through pixels() is announced
    // with markChanged, while setPixel32 needs no such call. Both small changes must show in the
    // same frame, and the green half must survive them.
    data->pixels()[35 * 40 + 20] = 0xFF0000FF;  // written directly, then marked
    data->markChanged({20, 35, 1, 1});
    data->setPixel32(5, 5, 0xFFFFFFFF);
    shot = app.screenshot();
    EXPECT_LE(channelDiff(shot->getPixel32(30, 45), 0x0000FF), 3);
    EXPECT_LE(channelDiff(shot->getPixel32(15, 15), 0xFFFFFF), 3);
    EXPECT_LE(channelDiff(shot->getPixel32(30, 15), 0x00FF00), 3);
    st.removeChildren();
}

TEST(Render, TextMeasuresAndRasterisesLatinCyrillicAndSigns) {
    TextField t;
    TextFormat f;
    f.size = 40;
    f.color = 0x000000;
    t.setTextFormat(f);
    t.autoSize = AutoSize::Left;
    for (const char* s : {"Привет", "Grüße", "3 × 4 ÷ 2"}) {
        SCOPED_TRACE(s);
        t.setText(s);
        EXPECT_GT(t.textWidth(), 60);
        EXPECT_NEAR(t.boxWidth(), t.textWidth() + 4, 0.01);
        auto bmp = t.rasterised();
        ASSERT_TRUE(bmp);
        int inked = 0;
        // No glyph shapes are compared, only that more than 200 pixels are over half opaque, as
        // the font decides the exact picture.
        for (int i = 0; i < bmp->width() * bmp->height(); ++i) inked += (bmp->pixels()[i] >> 24) > 128;
        EXPECT_GT(inked, 200);
    }
    // A colour set on the default format shows with the next setText, even of the same text.
    auto inkOf = [](const BitmapData& b) {
        for (int i = 0; i < b.width() * b.height(); ++i)
            if ((b.pixels()[i] >> 24) == 255) return b.pixels()[i] & 0xFFFFFF;
        // Matches neither black nor red, so a text without one opaque pixel fails both
        // comparisons.
        return 0xDEADu;
    };
    EXPECT_EQ(inkOf(*t.rasterised()), 0x000000u);
    t.defaultTextFormat.color = 0xFF0000;
    t.setText(t.text());
    EXPECT_EQ(inkOf(*t.rasterised()), 0xFF0000u);
    // Centred auto-size keeps the middle where it was.
    TextField c;
    c.setTextFormat(f);
    c.setBoxSize(400, 60);
    c.x = 100;
    c.autoSize = AutoSize::Center;
    c.setText("Hi");
    // The box began at 100 with width 400, so its middle is 300; shrinking to the text has to move
    // x to hold it there.
    EXPECT_NEAR(c.x + c.boxWidth() / 2, 300, 0.5);
    // Two lines with leading.
    TextField two;
    f.leading = 10;
    two.setTextFormat(f);
    two.setText("a");
    float one = two.textHeight();
    two.setText("a\nb");
    // The leading counts once, between the lines: none is added to the single line measured first.
    EXPECT_NEAR(two.textHeight(), 2 * one + 10, 0.5);
}

TEST(Render, SharedTexturesAndOneColourTexturesDrawAsEachBitmapsOwnPixels) {
    Application& app = Application::instance();
    ASSERT_TRUE(startHeadless(200, 120));
    Stage& st = Stage::instance();
    st.removeChildren();
    st.color = 0x203040;
    auto made = std::make_shared<int>(0);
    auto picture = BitmapData::deferred(16, 16, true, [made] {
        ++*made;
        std::vector<uint32_t> px(16 * 16);
        // A different colour for each pixel at about half alpha (pixel 1 is 0x80010305), so a
        // shifted sample or a wrong blend changes the screenshot.
        for (size_t i = 0; i < px.size(); ++i) px[i] = 0x80000000u | uint32_t(i * 0x010305);
        return px;
    });
    // Copies of one picture, scaled and turned, and a half-transparent bitmap of one colour.
    auto scene = [&](std::shared_ptr<BitmapData> first, std::shared_ptr<BitmapData> second,
                     std::shared_ptr<BitmapData> plain) {
        st.removeChildren();
        auto a = std::make_shared<Bitmap>(first, true);
        a->x = 10, a->y = 10, a->scaleX = 2.5f, a->scaleY = 2.5f;
        auto b = std::make_shared<Bitmap>(second, true);
        b->x = 100, b->y = 20, b->rotation = 30, b->scaleX = 3;
        auto c = std::make_shared<Bitmap>(plain, true);
        c->x = 60, c->y = 60, c->rotation = 17, c->scaleX = 1.7f;
        for (auto& bmp : {a, b, c}) st.addChild(bmp);
        auto shot = app.screenshot();
        EXPECT_TRUE(shot);
        return shot;
    };
    auto shared = scene(picture->clone(), picture->clone(), std::make_shared<BitmapData>(30, 20, true, 0x80FF8000));
    EXPECT_EQ(*made, 1) << "one decode for both copies";
    // The same pixels, each bitmap holding its own: written copies and a one-colour bitmap made to hold pixels.
    auto own = [&] {
        auto copy = picture->clone();
        copy->setPixel32(0, 0, copy->getPixel32(0, 0));
        return copy;
    };
    auto filled = std::make_shared<BitmapData>(30, 20, true, 0x80FF8000);
    filled->setPixel32(0, 0, 0x80FF8000);
    // Drawn at the same places and angles as before, so a difference can come only from how the
    // pixels are held.
    auto separate = scene(own(), own(), filled);
    ASSERT_TRUE(shared && separate);
    long differ = 0;
    for (int i = 0; i < 200 * 120; ++i) differ += shared->pixels()[i] != separate->pixels()[i];
    EXPECT_EQ(differ, 0);
    st.removeChildren();
}

TEST(Render, ImagesDecodeFromSvgAndPngAndPngRoundTrips) {
    std::string svg = play::kDemoSvg;
    auto star = decodeImage(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(svg.data()), svg.size()), 100, 100);
    ASSERT_TRUE(star);
    EXPECT_EQ(star->width(), 100);
    EXPECT_EQ(star->height(), 100);
    EXPECT_EQ(star->getPixel32(50, 52), 0xFFFFFFFFu);  // the white middle
    EXPECT_EQ(star->getPixel32(2, 2) >> 24, 0u);        // transparent corner
    std::vector<uint8_t> png;
    ASSERT_TRUE(encodePng(*star, png));
    auto back = decodeImage(png);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->width(), 100);
    for (int i = 0; i < 100 * 100; ++i)
        if ((star->pixels()[i] >> 24) == 255) {
            // Only opaque pixels must come back exactly; the others are not compared, so they may
            // change in the round trip.
            ASSERT_EQ(back->pixels()[i], star->pixels()[i]) << i;
        }
    // 20 bytes are the 8-byte signature and 12 bytes of the header chunk, which is cut off before
    // the height.
    EXPECT_EQ(decodeImage(std::span<const uint8_t>(png.data(), 20)), nullptr);  // truncated
}
