// The museum plan's rules without a window: rows built from the table, the
// neighbour rule, swaps that refuse a missing or undrawable piece without a
// change, the 2 px slide and its arrival, and the shuffle over many seeds.

#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "game/scenes/museum/SlideGrid.h"
#include "tests/game/scenes/museum/support/GridPieceAt.h"

namespace {

// Rows of the given lengths, cells 100 px apart; every piece drawable
// unless listed.
SlideGrid Grid(const std::vector<int>& rowLengths, std::set<int> undrawable = {})
{
    std::vector<SlideGrid::TRecord> records;
    for (int r = 0; r < int(rowLengths.size()); ++r)
        for (int c = 0; c < rowLengths[size_t(r)]; ++c)
            records.push_back({r, c, 100 * c, 100 * r, !undrawable.count(int(records.size()))});
    SlideGrid grid;
    grid.Build(records);
    return grid;
}

// The pieces' cells and drawn corners, to compare before and after.
std::vector<std::vector<int>> Snapshot(const SlideGrid& grid)
{
    std::vector<std::vector<int>> cells;
    for (const auto& piece : grid.Pieces())
        cells.push_back({piece->row, piece->column, piece->x, piece->y, piece->drawnX, piece->drawnY, piece->moving,
                         piece->inPlace});
    return cells;
}

TEST(SlideGrid, RowsBeginWhereTheHomeRowGrowsAndTheColumnCountIsTheLongestRow)
{
    const SlideGrid grid = Grid({4, 4, 4});
    EXPECT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(grid.ColumnCount(), 4);
    EXPECT_EQ(At(grid, 2, 3)->x, 300);
    EXPECT_EQ(At(grid, 2, 3)->y, 200);
    EXPECT_TRUE(grid.IsSolved());

    const SlideGrid ragged = Grid({2, 3});
    EXPECT_EQ(ragged.RowCount(), 2);
    EXPECT_EQ(ragged.ColumnCount(), 3);
    EXPECT_EQ(ragged.Rows()[0].size(), 2u);

    EXPECT_FALSE(SlideGrid().IsSolved());
}

TEST(SlideGrid, OnlyTheFourNeighboursOfAPieceMayBeSwappedWithIt)
{
    const SlideGrid grid = Grid({4, 4, 4});
    const CGridPiece& middle = *At(grid, 1, 1);
    const struct {
        int row, column;
        bool neighbour;
    } cases[] = {{1, 2, true},  {1, 0, true},  {0, 1, true},  {2, 1, true}, {0, 0, false},
                 {2, 2, false}, {1, 3, false}, {1, 1, false}, {0, 3, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.column));
        EXPECT_EQ(SlideGrid::AreNeighbours(middle, *At(grid, c.row, c.column)), c.neighbour);
    }
}

TEST(SlideGrid, ASwapWithAMissingOrUndrawablePieceChangesNothing)
{
    // Piece 1 has no picture.
    SlideGrid grid = Grid({3}, {1});
    CGridPiece* drawable = At(grid, 0, 0);
    CGridPiece* undrawable = At(grid, 0, 1);
    const auto before = Snapshot(grid);
    const std::pair<CGridPiece*, CGridPiece*> refused[] = {
        {nullptr, drawable}, {drawable, nullptr}, {undrawable, drawable}, {drawable, undrawable}};
    for (bool instant : {true, false}) {
        for (const auto& [a, b] : refused) {
            EXPECT_FALSE(grid.SwapPieces(a, b, instant));
            EXPECT_EQ(Snapshot(grid), before);
            EXPECT_FALSE(grid.IsSliding());
        }
    }
    // A piece swapped with itself stays at home and in place.
    EXPECT_TRUE(grid.SwapPieces(drawable, drawable, true));
    EXPECT_TRUE(grid.SwapPieces(drawable, drawable, false));
    EXPECT_EQ(Snapshot(grid), before);
    EXPECT_FALSE(grid.IsSliding());
}

TEST(SlideGrid, AnInstantSwapLeavesEachPieceInPlaceExactlyWhenItStandsAtHome)
{
    SlideGrid grid = Grid({2, 2});
    CGridPiece* a = At(grid, 0, 0);
    CGridPiece* b = At(grid, 1, 1);
    ASSERT_TRUE(grid.SwapPieces(a, b, true));
    EXPECT_EQ(a->row, 1);
    EXPECT_EQ(a->column, 1);
    EXPECT_EQ(a->drawnX, 100);
    EXPECT_EQ(a->drawnY, 100);
    EXPECT_FALSE(a->inPlace);
    EXPECT_FALSE(b->inPlace);
    EXPECT_TRUE(At(grid, 0, 1)->inPlace);
    EXPECT_FALSE(grid.IsSolved());
    ASSERT_TRUE(grid.SwapPieces(a, b, true));
    EXPECT_TRUE(a->inPlace);
    EXPECT_TRUE(b->inPlace);
    EXPECT_TRUE(grid.IsSolved());
}

TEST(SlideGrid, SlidingPiecesMoveTwoPixelsATickAndAStepEndsAtTheFirstArrival)
{
    SlideGrid grid = Grid({2});
    CGridPiece* left = At(grid, 0, 0);
    CGridPiece* right = At(grid, 0, 1);
    // Out of place first, so that the slide brings both home.
    ASSERT_TRUE(grid.SwapPieces(left, right, true));
    ASSERT_TRUE(grid.SwapPieces(right, left, false));
    EXPECT_FALSE(grid.IsSolved());
    EXPECT_EQ(left->drawnX, 100);
    ASSERT_EQ(grid.Moving(), (std::vector<CGridPiece*>{right, left}));

    EXPECT_EQ(grid.Step(), nullptr);
    EXPECT_EQ(right->drawnX, 2);
    EXPECT_EQ(left->drawnX, 98);
    EXPECT_FALSE(grid.TakeArrivedHome());
    // The first arrives once its next step would reach its cell: after 49
    // steps of 2 px over 100 px; the second did not move in that tick.
    for (int tick = 2; tick < 49; ++tick)
        ASSERT_EQ(grid.Step(), nullptr) << tick;
    EXPECT_EQ(grid.Step(), right);
    EXPECT_EQ(right->drawnX, 100);
    EXPECT_FALSE(right->moving);
    EXPECT_TRUE(right->inPlace);
    EXPECT_EQ(left->drawnX, 4);
    EXPECT_TRUE(grid.TakeArrivedHome());
    EXPECT_FALSE(grid.TakeArrivedHome());
    EXPECT_FALSE(grid.IsSolved());

    EXPECT_EQ(grid.Step(), left);
    EXPECT_EQ(left->drawnX, 0);
    EXPECT_TRUE(grid.IsSolved());
    EXPECT_FALSE(grid.IsSliding());
    EXPECT_TRUE(grid.TakeArrivedHome());
    // With nothing sliding a step changes nothing.
    EXPECT_EQ(grid.Step(), nullptr);
}

TEST(SlideGrid, ASlideEndingAwayFromHomeIsNotInPlaceAndNotedAsNoHomeArrival)
{
    SlideGrid grid = Grid({1, 1});
    CGridPiece* top = At(grid, 0, 0);
    ASSERT_TRUE(grid.SwapPieces(top, At(grid, 1, 0), false));
    CGridPiece* arrived = nullptr;
    for (int tick = 0; tick < 100 && !arrived; ++tick)
        arrived = grid.Step();
    ASSERT_EQ(arrived, top);
    EXPECT_EQ(top->drawnY, 100);
    EXPECT_FALSE(top->inPlace);
    EXPECT_FALSE(grid.TakeArrivedHome());
}

TEST(SlideGrid, EveryShuffleKeepsOnePieceACellAndCountsEachPieceAtHomeAsInPlace)
{
    int withPiecesAtHome = 0;
    for (uint32_t seed = 0; seed < 500; ++seed) {
        SCOPED_TRACE(seed);
        SlideGrid grid = Grid({4, 4, 4});
        std::mt19937 random(seed);
        grid.Shuffle([&] { return std::uniform_real_distribution<float>(0.0f, 1.0f)(random); });
        std::set<std::pair<int, int>> cells;
        bool anyAtHome = false;
        for (const auto& piece : grid.Pieces()) {
            cells.insert({piece->row, piece->column});
            ASSERT_EQ(piece->inPlace, piece->IsAtHome());
            anyAtHome = anyAtHome || piece->IsAtHome();
            // The corner follows the cell, so every shuffle can be played home.
            ASSERT_EQ(piece->x, 100 * piece->column);
            ASSERT_EQ(piece->y, 100 * piece->row);
            ASSERT_EQ(piece->drawnX, piece->x);
            ASSERT_FALSE(piece->moving);
        }
        ASSERT_EQ(cells.size(), 12u);
        withPiecesAtHome += anyAtHome;
    }
    // Pieces left at home are common: the case matters.
    EXPECT_GT(withPiecesAtHome, 100);
}

TEST(SlideGrid, TheShuffleLeavesUndrawablePiecesAndTargetsPastAShortRowAlone)
{
    // A short first row; piece 2, the first of the second row, cannot be
    // drawn. Slot (0, 0) aims past the short row, (0, 1) at (1, 2), (1, 0)
    // at (1, 1), (1, 1) at the taken (1, 2).
    SlideGrid grid = Grid({2, 3}, {2});
    const std::vector<float> draws = {0.0f, 0.99f, 0.99f, 0.99f, 0.5f, 0.4f, 0.99f, 0.99f};
    size_t next = 0;
    grid.Shuffle([&] { return next < draws.size() ? draws[next++] : 0.99f; });
    EXPECT_EQ(next, draws.size());
    EXPECT_TRUE(At(grid, 0, 0)->inPlace);
    EXPECT_TRUE(At(grid, 1, 0)->inPlace);
    EXPECT_TRUE(At(grid, 1, 1)->inPlace);
    EXPECT_EQ(At(grid, 0, 1)->row, 1);
    EXPECT_EQ(At(grid, 0, 1)->column, 2);
    EXPECT_EQ(At(grid, 1, 2)->row, 0);
    EXPECT_EQ(At(grid, 1, 2)->column, 1);
}

}  // namespace
