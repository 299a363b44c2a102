/*
 * Checks that files embedded in the program can be listed and read by name, and that unknown names
 * give empty data.
 */
#include "platform/Assets.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(Assets, FontIsEmbeddedAndUnknownNamesAreEmpty) {
    auto font = pf::embeddedFile("fonts/Andika-Regular.ttf");
    ASSERT_GT(font.size(), 1000u);
    EXPECT_EQ(font[0], 0);
    EXPECT_EQ(font[1], 1);  // TrueType version 1.0
    auto names = pf::embeddedFiles();
    EXPECT_NE(std::find(names.begin(), names.end(), "fonts/Andika-Regular.ttf"), names.end());
    // Two lookups must give the same address, so the bytes are not copied for each call.
    for (const auto& n : names) EXPECT_EQ(pf::embeddedFile(n).data(), pf::embeddedFile(n).data()) << n;
    EXPECT_TRUE(pf::embeddedFile("fonts/Missing.ttf").empty());
    EXPECT_TRUE(pf::embeddedFile("").empty());
}
