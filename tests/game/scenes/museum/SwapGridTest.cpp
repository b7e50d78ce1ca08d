// The dark room puzzle's grid without a window: the four fixed cells that
// the shuffle never touches, over many seeds and on ragged tables; the
// glide that eases in by a tenth, never stalls on an axis, snaps on arrival
// and lands one piece a tick.

#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "game/scenes/museum/SwapGrid.h"
#include "tests/game/scenes/museum/support/GridPieceAt.h"

namespace {

// Rows of the given lengths, cells 100 px apart, every piece drawable.
void Build(SwapGrid& grid, const std::vector<int>& rowLengths)
{
    std::vector<SlideGrid::TRecord> records;
    for (int r = 0; r < int(rowLengths.size()); ++r)
        for (int c = 0; c < rowLengths[size_t(r)]; ++c)
            records.push_back({r, c, 100 * c, 100 * r, true});
    grid.Build(records);
}

TEST(SwapGrid, ShufflesKeepTheFixedCellsAndLockOnlyPiecesAtHome)
{
    // A full 6 x 6 grid and ragged ones whose short rows a draw may point
    // past: those targets are refused, never reached.
    const std::vector<std::vector<int>> tables = {
        {6, 6, 6, 6, 6, 6}, {5, 5, 5, 5, 5}, {6, 2, 6, 5, 6, 1}, {1, 1, 4, 5, 5}};
    for (const std::vector<int>& table : tables) {
        int moved = 0;
        for (uint32_t seed = 1; seed <= 200; ++seed) {
            SwapGrid grid;
            Build(grid, table);
            std::mt19937 random(seed);
            grid.Shuffle([&] { return std::uniform_real_distribution<float>(0.0f, 1.0f)(random); });
            for (const auto& piece : grid.Pieces()) {
                if (grid.IsFixed(piece->homeRow, piece->homeColumn)) {
                    EXPECT_TRUE(piece->IsAtHome() && piece->inPlace);
                }
                EXPECT_EQ(piece->inPlace, piece->IsAtHome());
                EXPECT_FALSE(grid.IsFixed(piece->row, piece->column) && !piece->IsAtHome());
                EXPECT_LT(piece->column, int(grid.Rows()[size_t(piece->row)].size()));
                moved += !piece->IsAtHome();
            }
        }
        EXPECT_GT(moved, 0);
    }
}

TEST(SwapGrid, AShuffleDrawOnAFixedOrTakenCellIsDrawnAgainUpToTenTimes)
{
    SwapGrid grid;
    Build(grid, {5, 5, 5, 5, 5});
    // Every draw lands on (3, 2), fixed: each slot spends its ten draws and
    // keeps its piece.
    int draws = 0;
    grid.Shuffle([&] {
        ++draws;
        return draws % 2 ? 3.5f / 5 : 2.5f / 5;
    });
    const int movable = 25 - 4;
    EXPECT_EQ(draws, movable * 10 * 2);
    EXPECT_TRUE(grid.IsSolved());
}

TEST(SwapGrid, AGlideEasesInByATenthAndNeverStallsOnAnAxis)
{
    struct TCase {
        float dx, dy;
        int stepX, stepY;
    };
    const TCase cases[] = {
        {300, 0, 30, 1},      // level with the cell: a pixel down all the same
        {0, -200, 1, -20},    // straight up: a pixel right
        {-5, 0, -1, 1},       // closer than ten pixels: at least one
        {-300, -400, -30, -40},
        {0, 0, 1, 1},
    };
    for (const TCase& c : cases) {
        const SlideGrid::TStep step = SwapGrid::TenthStep(c.dx, c.dy);
        EXPECT_EQ(step.x, c.stepX) << c.dx << "," << c.dy;
        EXPECT_EQ(step.y, c.stepY) << c.dx << "," << c.dy;
    }
}

TEST(SwapGrid, GlidingPiecesSnapIntoTheirCellsOneATick)
{
    SwapGrid grid;
    Build(grid, {5, 5, 5, 5, 5});
    CGridPiece* a = At(grid, 0, 0);
    CGridPiece* b = At(grid, 0, 4);
    ASSERT_TRUE(grid.SwapPieces(a, b, false));
    std::vector<int> arrivalTicks;
    std::vector<CGridPiece*> arrived;
    for (int tick = 1; tick <= 100 && grid.IsSliding(); ++tick) {
        if (CGridPiece* piece = grid.Step()) {
            arrivalTicks.push_back(tick);
            arrived.push_back(piece);
            EXPECT_EQ(piece->drawnX, piece->x);
            EXPECT_EQ(piece->drawnY, piece->y);
        }
    }
    ASSERT_EQ(arrived.size(), 2u);
    // Both were due on one tick; the second lands on the next.
    EXPECT_EQ(arrivalTicks[1], arrivalTicks[0] + 1);
    EXPECT_FALSE(a->inPlace || b->inPlace);

    ASSERT_TRUE(grid.SwapPieces(a, b, false));
    while (grid.IsSliding())
        grid.Step();
    EXPECT_TRUE(a->inPlace && b->inPlace);
    EXPECT_TRUE(grid.TakeArrivedHome());
    EXPECT_TRUE(grid.IsSolved());
}

}  // namespace
