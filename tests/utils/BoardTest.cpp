/*
 * Checks how a Board turns a press, moves and a release into dabs on its bitmap and stored stroke
 * areas. The press records a position but paints nothing, each move to a new position paints dabs
 * along the way, and the end stores the stroke. Dabs are blended with what is already there, while
 * the keep-alive tick overwrites its square.
 */
#include "utils/Board.h"

#include <gtest/gtest.h>

#include <cmath>

#include "utils/FractionBoard.h"

namespace {

struct Step {
    const char* name;
    double fromX, fromY, toX, toY;
    std::vector<pf::Point> dabs;
};

TEST(Board, MoveStepping) {
    const Step steps[] = {
        {"(23, 4) steps along x every 5 units, 20/23 further down each time",
         100, 100, 123, 104,
         {{105, 100 + 20.f / 23}, {110, 100 + 40.f / 23}, {115, 100 + 60.f / 23}, {120, 100 + 80.f / 23}, {123, 104}}},
        {"(10, -10) steps along y", 100, 100, 110, 90, {{105, 95}, {110, 90}}},
        {"(5, 5) draws one dab at the new position", 100, 100, 105, 105, {{105, 105}}},
        {"(-12, 0) steps left", 100, 100, 88, 100, {{95, 100}, {90, 100}, {88, 100}}},
        {"repeating the last position is ignored", 100, 100, 100, 100, {}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        Board board(nullptr, nullptr);
        std::vector<pf::Point> dabs;
        // The trace points to a local vector and is set before the press, so that a dab painted by
        // the press itself would be noticed.
        board.mDabTrace = &dabs;
        board.onPress(s.fromX, s.fromY);
        EXPECT_TRUE(dabs.empty()) << "no dab at the press";
        // Dabs are interpolated, but the stroke buffer takes the raw positions, two numbers each.
        // It therefore holds 2 values after the press and 4 after one real move, however many dabs
        // were painted.
        board.onMove(s.toX, s.toY);
        ASSERT_EQ(dabs.size(), s.dabs.size());
        for (size_t i = 0; i < dabs.size(); ++i) {
            EXPECT_NEAR(dabs[i].x, s.dabs[i].x, 1e-4) << i;
            EXPECT_NEAR(dabs[i].y, s.dabs[i].y, 1e-4) << i;
        }
        // Only positions that differ from the one before are recorded.
        EXPECT_EQ(board.mRAM->strokeBuffer().size(), s.dabs.empty() ? 2u : 4u);
    }
}

TEST(Board, BrushesAndDabBlend) {
    Board board(nullptr, nullptr);
    // A brush is a 15x15 square stored row by row, so its centre is at 7 * 15 + 7 and the radius
    // is 7.
    for (const auto& brush : board.mBrushes) {
        uint32_t centre = brush[7 * 15 + 7];
        EXPECT_GE(centre >> 24, 135u);
        EXPECT_EQ(centre & 0xFFFFFF, 0x205568u);
        EXPECT_EQ(brush[0], 0u);            // outside the circle
        EXPECT_EQ(brush[7] >> 24, 0u);      // on the circle (dx 0, dy -7)
    }
    // A dab keeps the larger of brush and bitmap pixel.
    auto& bmp = *board.mImgBoardBitmapData;
    bmp.setPixel32(200, 200, 0xFF205568);
    board.directPaint(200, 200);
    EXPECT_EQ(bmp.getPixel32(200, 200), 0xFF205568u);
    EXPECT_GE(bmp.getPixel32(201, 200) >> 24, 100u);
    // A dab reaching past the edge is dropped whole.
    board.directPaint(6, 500);
    // A dab covers 7 pixels on each side of its centre: at x = 6 it would start at column -1, at 7
    // it just fits.
    EXPECT_EQ(bmp.getPixel32(6, 500), 0u);
    board.directPaint(1473, 500);
    EXPECT_EQ(bmp.getPixel32(1473, 500), 0u);
    board.directPaint(7, 500);
    EXPECT_NE(bmp.getPixel32(7, 500), 0u);
}

TEST(Board, PressAndReleaseWithoutMoveSendsNothing) {
    Board board(nullptr, nullptr);
    board.onPress(300, 300);
    board.onEnd();
    EXPECT_TRUE(board.mRAM->mAreas.empty());
    EXPECT_TRUE(board.keepAliveRunning());
    EXPECT_EQ(board.mImgBoardBitmapData->getPixel32(300, 300), 0u);
}

TEST(Board, KeepAliveTickReplacesItsSquareWithBrushOne) {
    Board board(nullptr, nullptr);
    board.setKeepAliveCoordiantes(10, 10);
    auto& bmp = *board.mImgBoardBitmapData;
    // Opaque white would win against the brush if the tick kept the larger pixel as a dab does, so
    // a match with the brush proves replacement.
    bmp.fillRect({0, 0, 40, 40}, 0xFFFFFFFF);
    board.onKeepAliveTick();
    for (int y = 10; y < 25; ++y)
        for (int x = 10; x < 25; ++x) EXPECT_EQ(bmp.getPixel32(x, y), board.mBrushes[1][(y - 10) * 15 + x - 10]);
    EXPECT_EQ(bmp.getPixel32(9, 9), 0xFFFFFFFFu);
    EXPECT_EQ(bmp.getPixel32(25, 25), 0xFFFFFFFFu);
}

TEST(Board, EndOnlyOnceAndStrokeStoredInGrouping) {
    FractionBoard board(nullptr, nullptr, 2);
    board.onPress(100, 200);
    board.onMove(110, 260);
    board.onMove(120, 300);
    board.onEnd();
    board.onEnd();  // the stage's release after the board's
    ASSERT_EQ(board.mFractionRAM->mAreas.size(), 1u);
    // The points span 100 to 120 and 200 to 300; the box adds 12 on each side.
    EXPECT_EQ(board.mFractionRAM->mAreas[0].box(), (SignBox{88, 188, 132, 312}));
    board.resetBoard();
    EXPECT_TRUE(board.mFractionRAM->mAreas.empty());
    EXPECT_EQ(board.mImgBoardBitmapData->getPixel32(110, 260), 0u);
}

}  // namespace
