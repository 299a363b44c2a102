/*
 * Checks the position MainView::cellOf gives for a level, with and without the bundle flag, on a
 * grid of five cells to a row, 216 units apart across and 192 down.
 */
#include <gtest/gtest.h>

#include "views/MainView.h"

TEST(MainView, LevelGridCells) {
    struct Row {
        unsigned level;
        bool bundle;
        float x, y;
    };
    // With the flag, levels 0 to 12 move one cell on, so level 4 starts the second row; level 14
    // keeps the last cell either way.
    const Row rows[] = {
        {0, true, 356, 20},   {3, true, 1004, 20},  {4, true, 140, 212},  {12, true, 788, 404},
        {14, true, 1004, 404}, {0, false, 140, 20}, {4, false, 1004, 20}, {13, false, 788, 404},
        {14, false, 1004, 404},
    };
    for (const auto& r : rows) {
        auto p = MainView::cellOf(r.level, r.bundle);
        EXPECT_FLOAT_EQ(p.x, r.x) << r.level << (r.bundle ? " bundle" : "");
        EXPECT_FLOAT_EQ(p.y, r.y) << r.level << (r.bundle ? " bundle" : "");
    }
}
