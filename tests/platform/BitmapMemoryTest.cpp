/*
 * Checks when bitmaps hold pixel memory, when they share it and when they give it back. A bitmap
 * can be one colour without pixels, share pixels with its clones until one is written, or wait for
 * a source function that makes the pixels on first use. Counters inside the source functions show
 * how often they ran, so the order of reads, writes and releases in each test matters. The last
 * test decodes the embedded pictures both at once and deferred, and compares the results.
 */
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
    // as_const picks the const form of pixels(), as the other form hands out memory for writing.
    EXPECT_EQ(std::as_const(*b).pixels(), std::as_const(a).pixels()) << "a copy shares the pixels";
    b->setPixel32(0, 0, 0xFFFF0000);  // the copy writes: it gets its own
    EXPECT_NE(std::as_const(*b).pixels(), std::as_const(a).pixels());
    EXPECT_EQ(a.getPixel32(0, 0), 0x80112233u);
    EXPECT_EQ(b->getPixel32(0, 0), 0xFFFF0000u);
    EXPECT_EQ(b->getPixel32(1, 1), 0xFF00FF00u);
    // Index 5 is x 1, y 1 in rows of 4 pixels, the pixel that both bitmaps held in green.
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
    // Red 0x40 halves to 0x20, and alpha reads 0xFF because the bitmap was made without
    // transparency.
    opaque.colorTransform(opaque.rect(), ct);
    EXPECT_TRUE(opaque.uniform(fill));
    EXPECT_EQ(opaque.getPixel32(1, 1), 0xFF206080u);
}

TEST(BitmapMemory, DeferredPixelsAreMadeOnceOnFirstUseAndTransformsWaitForThem) {
    // The source functions hold the counter too, so it is shared, and it is atomic because a
    // worker thread may run them.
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
    // Pixels come row by row: x 2, y 1 in rows of 3 is index 5, the value 6. The copy below adds
    // 10 to its blue part and reads 16.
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
    // The first picture is already made, so only the new one runs its source and the count goes
    // from 1 to 2.
    BitmapData::makeDeferredPixels(nullptr);
    EXPECT_EQ(*made, 2);
    EXPECT_EQ(later->getPixel32(0, 0), 7u);
    EXPECT_EQ(*made, 2);
}

namespace {
// A deferred 2 x 2 picture whose source counts how often it runs.
std::shared_ptr<BitmapData> counted(std::shared_ptr<std::atomic<int>> made, uint32_t first = 0x80102030) {
    return BitmapData::deferred(2, 2, true, [made, first] {
        ++*made;
        // In row order these are a half-transparent, an opaque, a fully transparent and an opaque
        // pixel, so the tests can see that alpha is kept.
        return std::vector<uint32_t>{first, 0xFF405060, 0x00708090, 0xFFA0B0C0};
    });
}
}  // namespace

TEST(BitmapMemory, ReleasedPixelsAreMadeAgainAndWritesNeverReachTheSource) {
    auto made = std::make_shared<std::atomic<int>>(0);
    auto master = counted(made);
    auto a = master->clone(), b = master->clone();
    EXPECT_EQ(a->getPixel32(1, 0), 0xFF405060u);
    EXPECT_EQ(*made, 1);
    EXPECT_NE(a->sourceKey(), 0u);
    EXPECT_EQ(a->sourceKey(), b->sourceKey()) << "copies of one picture show the same pixels";

    // b has not read its pixels yet, so a is the only holder and the next read must run the source
    // again.
    a->releasePixels();  // nobody holds them now
    EXPECT_EQ(a->getPixel32(0, 0), 0x80102030u);
    EXPECT_EQ(*made, 2) << "made again from the source";
    EXPECT_EQ(b->getPixel32(0, 1), 0x00708090u);
    EXPECT_EQ(*made, 2) << "shared while a copy holds them";

    a->setPixel32(0, 0, 0xFFFFFFFF);
    EXPECT_EQ(a->sourceKey(), 0u) << "written: its own pixels, kept";
    // The source could not bring the written pixel back, so releasing must keep these pixels.
    a->releasePixels();
    EXPECT_EQ(a->getPixel32(0, 0), 0xFFFFFFFFu);
    b->releasePixels();
    auto c = master->clone();
    EXPECT_EQ(c->getPixel32(0, 0), 0x80102030u) << "the write did not reach the source's result";
    EXPECT_EQ(b->getPixel32(0, 0), 0x80102030u);

    // A one-colour bitmap has nothing to make again: releasing keeps what was drawn.
    BitmapData plain(2, 2, true, 0);
    plain.setPixel32(1, 1, 0xFF00FF00);
    plain.releasePixels();
    EXPECT_EQ(plain.getPixel32(1, 1), 0xFF00FF00u);
}

TEST(BitmapMemory, RecolouredCopiesWaitForThePixelsAndShareThem) {
    auto made = std::make_shared<std::atomic<int>>(0);
    auto master = counted(made);
    auto x = master->clone(), y = master->clone(), z = master->clone();
    x->recolor(0x123456);
    y->recolor(0xAA123456);  // only the colour counts
    z->recolor(0x654321);
    EXPECT_EQ(*made, 0) << "nothing shown yet";
    EXPECT_EQ(x->getPixel32(0, 0), 0x80123456u);
    EXPECT_EQ(x->getPixel32(0, 1), 0x00123456u) << "alpha kept";
    // Both copies got the same colour, as the 0xAA in the second call is ignored, so they share
    // one block of memory.
    EXPECT_EQ(std::as_const(*x).pixels(), std::as_const(*y).pixels());
    EXPECT_EQ(x->sourceKey(), y->sourceKey());
    EXPECT_NE(x->sourceKey(), z->sourceKey());
    EXPECT_EQ(z->getPixel32(1, 1), 0xFF654321u);
    EXPECT_EQ(master->getPixel32(1, 1), 0xFFA0B0C0u);

    BitmapData plain(3, 1, false, 0xFF000000);
    plain.recolor(0x0000FF);
    uint32_t fill = 0;
    EXPECT_TRUE(plain.uniform(fill)) << "one colour stays without pixels";
    EXPECT_EQ(fill, 0xFF0000FFu);
    plain.setPixel32(0, 0, 0xFFFF0000);
    plain.recolor(0x00FF00);
    EXPECT_EQ(plain.getPixel32(0, 0), 0xFF00FF00u);
    EXPECT_EQ(plain.getPixel32(2, 0), 0xFF00FF00u);
}

TEST(BitmapMemory, PicturesMadeAheadOnThreadsWaitForTheirFirstUseOnce) {
    auto made = std::make_shared<std::atomic<int>>(0);
    std::vector<std::shared_ptr<BitmapData>> pics;
    for (uint32_t i = 0; i < 5; ++i) pics.push_back(counted(made, i));
    // This picture is made here, so the call below has four left to make, and the count ends at 5
    // although the list has six entries.
    EXPECT_EQ(pics[4]->getPixel32(0, 0), 4u);  // one already shown
    std::vector<const BitmapData*> all;
    for (auto& p : pics) all.push_back(p.get());
    all.push_back(pics[1].get());  // twice in the list, made once
    BitmapData::makeAhead(BitmapData::waitingSources(all), 3);
    EXPECT_EQ(*made, 5) << "each made once";
    for (uint32_t i = 0; i < 5; ++i) EXPECT_EQ(pics[i]->getPixel32(0, 0), i);
    EXPECT_EQ(*made, 5);
    pics[0]->releasePixels();
    // The first picture has given its pixels back but was shown before, so making pixels ahead
    // must pass it over.
    BitmapData::makeDeferredPixels(nullptr);
    EXPECT_EQ(*made, 5) << "a picture once shown is made again only when needed";
}

TEST(BitmapMemory, EveryEmbeddedPictureDecodesToItsHeaderSize) {
    int checked = 0;
    for (const std::string& name : embeddedFiles()) {
        if (name.rfind("images/", 0) != 0) continue;
        SCOPED_TRACE(name);
        auto bytes = embeddedFile(name);
        int w = 0, h = 0;
        // The size must be known from the header alone, because a deferred picture reports its
        // width and height before it is decoded.
        ASSERT_TRUE(imageSize(bytes, w, h)) << "the header names no whole-number size: it decodes at start-up";
        auto now = decodeImage(bytes);
        ASSERT_TRUE(now);
        EXPECT_EQ(now->width(), w);
        EXPECT_EQ(now->height(), h);
        auto later = decodeImageLater(bytes);
        ASSERT_EQ(later->width(), w);
        ASSERT_EQ(later->height(), h);
        // Comparing every seventh pixel in both directions keeps the test quick for large
        // pictures.
        for (int y = 0; y < h; y += 7)
            for (int x = 0; x < w; x += 7) ASSERT_EQ(later->getPixel32(x, y), now->getPixel32(x, y)) << x << "," << y;
        ++checked;
    }
    // Without this the test would pass if no name began with the prefix and nothing was compared.
    EXPECT_GT(checked, 50);
}
