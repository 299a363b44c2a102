/*
 * Checks the lookup of images, sounds and fonts by name. Every listed name must resolve, and a
 * repeated request must give a new object, so that a caller may change its picture without
 * touching another's. Unknown names differ by kind: an image falls back to a transparent
 * placeholder and one message on stderr, a sound to null.
 */
#include "utils/AssetFactory.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/Display.h"

namespace {

TEST(AssetFactory, TableHoldsEveryImageAndSoundOnce) {
    const auto& images = AssetFactory::imageNames();
    const auto& sounds = AssetFactory::soundNames();
    // Both totals are fixed here and must be updated when an asset is added or removed. The sets
    // below drop duplicates, so equal sizes prove that the names are unique.
    EXPECT_EQ(images.size(), 194u);
    EXPECT_EQ(sounds.size(), 52u);
    EXPECT_EQ(std::set<std::string>(images.begin(), images.end()).size(), images.size());
    EXPECT_EQ(std::set<std::string>(sounds.begin(), sounds.end()).size(), sounds.size());
    for (const std::string& name : images) EXPECT_TRUE(AssetFactory::hasImage(name)) << name;
}

TEST(AssetFactory, EverySoundEntryDecodes) {
    for (const std::string& name : AssetFactory::soundNames()) {
        auto sound = AssetFactory::getSound(name);
        ASSERT_TRUE(sound) << name;
        EXPECT_GT(sound->lengthMs(), 0) << name;
    }
    EXPECT_NE(AssetFactory::SndClick(), AssetFactory::SndClick());
}

TEST(AssetFactory, EachImageRequestHasItsOwnPixels) {
    auto a = AssetFactory::ImgBtnBottom();
    auto b = AssetFactory::getImage("ImgBtnBottom");
    ASSERT_TRUE(a && b && a->bitmapData && b->bitmapData);
    EXPECT_NE(a->bitmapData, b->bitmapData);
    EXPECT_EQ(a->bitmapData->width(), b->bitmapData->width());
    EXPECT_GT(a->bitmapData->width(), 8);  // the picture itself, not a placeholder
    // Writing through one copy and reading the other shows that the pixels themselves are
    // separate, not just the pointers.
    b->bitmapData->setPixel32(0, 0, 0xFF123456);
    EXPECT_NE(a->bitmapData->getPixel32(0, 0), 0xFF123456u);
}

TEST(AssetFactory, AMissingImageIsAPlaceholderReportedOnce) {
    static int run = 0;  // a fresh name per run: each name is reported once per process
    const std::string name = "ImgNoSuchPicture" + std::to_string(++run);
    ::testing::internal::CaptureStderr();
    auto first = AssetFactory::getImage(name);
    auto second = AssetFactory::getImage(name);
    std::string err = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(first && first->bitmapData);
    EXPECT_GT(first->bitmapData->width(), 0);
    EXPECT_EQ(first->bitmapData->getPixel32(0, 0) >> 24, 0u);  // transparent
    EXPECT_NE(first->bitmapData, second->bitmapData);
    // The closing quote belongs to the search text: without it, the name ending in 1 would also
    // match one ending in 12.
    size_t at = err.find(name + "\"");
    ASSERT_NE(at, std::string::npos) << err;
    EXPECT_EQ(err.find(name + "\"", at + 1), std::string::npos) << err;
    EXPECT_FALSE(AssetFactory::getSound("SndNoSuchSound"));
}

TEST(AssetFactory, FontsAreRegisteredUnderBothNames) {
    EXPECT_TRUE(AssetFactory::registerFonts());
    EXPECT_TRUE(AssetFactory::registerFonts());
    EXPECT_TRUE(pf::hasFont("MainAppFont"));
    EXPECT_TRUE(pf::hasFont("MainAppFontRu"));
}

}  // namespace
