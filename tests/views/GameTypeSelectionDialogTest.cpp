/*
 * Checks where the mode dialog places its buttons and in which order it lists its modes. Both come
 * from static functions, so no dialog is built: positions are computed from the panel and button
 * sizes passed in, and the mode list is compared by button name and suffix slot.
 */
#include <gtest/gtest.h>

#include "views/GameTypeSelectionDialog.h"

namespace {
struct Case {
    int n;
    std::vector<pf::Point> expected;
};
}  // namespace

// Outlines 5 (panel) and 4 (buttons): measured panel 1105 x 482 (or 705 tall
// from five buttons on), buttons 404 x 204.
TEST(GameTypeSelectionDialog, ButtonPlacesForOneToSixModes) {
    // A lone button is centred, at (1105 - 404) / 2 = 350.5, and a single row stands at (482 -
    // 204) / 2 = 139. Further rows step by 217, from 26 to 243 to 460.
    const std::vector<Case> cases = {
        {1, {{350.5f, 139}}},
        {2, {{135.5f, 139}, {565.5f, 139}}},
        {3, {{135.5f, 26}, {565.5f, 26}, {350.5f, 243}}},
        {4, {{135.5f, 26}, {565.5f, 26}, {135.5f, 243}, {565.5f, 243}}},
        {5, {{135.5f, 26}, {565.5f, 26}, {135.5f, 243}, {565.5f, 243}, {350.5f, 460}}},
        {6, {{135.5f, 26}, {565.5f, 26}, {135.5f, 243}, {565.5f, 243}, {135.5f, 460}, {565.5f, 460}}},
    };
    for (const auto& c : cases) {
        double H = c.n >= 5 ? 705 : 482;
        for (int k = 1; k <= c.n; ++k) {
            auto p = GameTypeSelectionDialog::buttonPosition(k, c.n, 1105, H, 404, 204);
            EXPECT_FLOAT_EQ(p.x, c.expected[size_t(k - 1)].x) << "n=" << c.n << " k=" << k;
            EXPECT_FLOAT_EQ(p.y, c.expected[size_t(k - 1)].y) << "n=" << c.n << " k=" << k;
        }
    }
}

TEST(GameTypeSelectionDialog, SeventhModeGetsARowOfItsOwn) {
    auto p = GameTypeSelectionDialog::buttonPosition(7, 7, 1105, 705, 404, 204);
    EXPECT_FLOAT_EQ(p.x, 350.5f);
    EXPECT_GT(p.y, 460.f);
}

TEST(GameTypeSelectionDialog, ModesInTheirFixedOrder) {
    const auto& m = GameTypeSelectionDialog::modes();
    std::vector<std::string> names;
    std::vector<int> slots;
    for (const auto& mode : m) {
        names.emplace_back(mode.buttonName);
        slots.push_back(mode.suffixSlot);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"mBtn00Drag_n_Drop", "mBtn0Trainer", "mBtn1Zelkor", "mBtn2Gravity",
                                               "mBtn3TrickShot", "mBtn4AirShot", "mBtn5Brivane"}));
    // The slot is not the place in the list: the first mode has slot 6.
    EXPECT_EQ(slots, (std::vector<int>{6, 0, 1, 2, 3, 4, 5}));
}
