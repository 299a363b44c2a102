#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>

#include "platform/Assets.h"
#include "platform/Display.h"
#include "platform/Image.h"

using namespace pf;

TEST(BitmapMemory, CopiesShareUntilWrittenAndOneColourHoldsNoPixels) {
    BitmapData a(4, 3, true, 0x80112233);
    uint32_t fill = 0;
    EXPECT_TRUE(a.uniform(fill));
    EXPECT_EQ(fill, 0x80112233u);
    EXPECT_EQ(a.getPixel32(3, 2), 0x80112233u) << "reading keeps it without pixels";
    EXPECT_TRUE(a.uniform(fill));

    a.setPixel32(1, 1, 0xFF00FF00);
    EXPECT_FALSE(a.uniform(fill));
    auto b = a.clone();
    EXPECT_EQ(std::as_const(*b).pixels(), std::as_const(a).pixels()) << "a copy shares the pixels";
    b->setPixel32(0, 0, 0xFFFF0000);  // the copy writes: it gets its own
    EXPECT_NE(std::as_const(*b).pixels(), std::as_const(a).pixels());
    EXPECT_EQ(a.getPixel32(0, 0), 0x80112233u);
    EXPECT_EQ(b->getPixel32(0, 0), 0xFFFF0000u);
    EXPECT_EQ(b->getPixel32(1, 1), 0xFF00FF00u);
    a.pixels()[5] = 0xFF0000FF;  // written through pixels(): the copy keeps its own
    EXPECT_EQ(b->getPixel32(1, 1), 0xFF00FF00u);

    // Filling the whole bitmap lets its pixels go; drawing into part of it makes them again.
    uint64_t v = a.version();
    a.fillRect(a.rect(), 0x00000000);
    EXPECT_TRUE(a.uniform(fill));
    EXPECT_GT(a.version(), v);
    a.fillRect({1, 1, 2, 1}, 0xFFFFFFFF);
    EXPECT_FALSE(a.uniform(fill));
    EXPECT_EQ(a.getPixel32(0, 0), 0u);
    EXPECT_EQ(a.getPixel32(2, 1), 0xFFFFFFFFu);

    // An opaque bitmap of one colour stays opaque through a colour transform.
    BitmapData opaque(2, 2, false, 0x00406080);
    ColorTransform ct;
    ct.redMultiplier = 0.5f;
    opaque.colorTransform(opaque.rect(), ct);
    EXPECT_TRUE(opaque.uniform(fill));
    EXPECT_EQ(opaque.getPixel32(1, 1), 0xFF206080u);
}

TEST(BitmapMemory, DeferredPixelsAreMadeOnceOnFirstUseAndTransformsWaitForThem) {
    auto made = std::make_shared<std::atomic<int>>(0);
    auto pic = BitmapData::deferred(3, 2, true, [made] {
        ++*made;
        return std::vector<uint32_t>{1, 2, 3, 4, 5, 6};
    });
    auto copy = pic->clone();
    ColorTransform add;
    add.blueOffset = 10;
    copy->colorTransform(copy->rect(), add);  // waits too
    EXPECT_EQ(*made, 0) << "nothing needed the pixels yet";
    EXPECT_EQ(pic->width(), 3);
    EXPECT_EQ(pic->getPixel32(2, 1), 6u);
    EXPECT_EQ(*made, 1);
    EXPECT_EQ(copy->getPixel32(2, 1), 16u) << "the copy's transform applied to the same result";
    EXPECT_EQ(pic->getPixel32(0, 0), 1u);
    EXPECT_EQ(*made, 1) << "made once for both";

    // A worker may make them beforehand.
    auto later = BitmapData::deferred(1, 1, true, [made] {
        ++*made;
        return std::vector<uint32_t>{7};
    });
    BitmapData::makeDeferredPixels(nullptr);
    EXPECT_EQ(*made, 2);
    EXPECT_EQ(later->getPixel32(0, 0), 7u);
    EXPECT_EQ(*made, 2);
}

TEST(BitmapMemory, EveryEmbeddedPictureDecodesToItsHeaderSize) {
    int checked = 0;
    for (const std::string& name : embeddedFiles()) {
        if (name.rfind("images/", 0) != 0) continue;
        SCOPED_TRACE(name);
        auto bytes = embeddedFile(name);
        int w = 0, h = 0;
        ASSERT_TRUE(imageSize(bytes, w, h)) << "the header names no whole-number size: it decodes at start-up";
        auto now = decodeImage(bytes);
        ASSERT_TRUE(now);
        EXPECT_EQ(now->width(), w);
        EXPECT_EQ(now->height(), h);
        auto later = decodeImageLater(bytes);
        ASSERT_EQ(later->width(), w);
        ASSERT_EQ(later->height(), h);
        for (int y = 0; y < h; y += 7)
            for (int x = 0; x < w; x += 7) ASSERT_EQ(later->getPixel32(x, y), now->getPixel32(x, y)) << x << "," << y;
        ++checked;
    }
    EXPECT_GT(checked, 50);
}
