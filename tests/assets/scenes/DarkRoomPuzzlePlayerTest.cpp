// The dark room picture's player against its rules: from many shuffles of
// a 5 x 5 and a 6 x 6 grid, one swap a cell brings every piece home, none
// of the swaps touching a fixed cell, in fewer swaps than there are pieces.

#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "game/scenes/museum/SwapGrid.h"
#include "tests/assets/solver/DarkRoomPuzzlePlayer.h"

namespace {

TEST(DarkRoomPuzzlePlayer, EveryShuffleComesHomeOneSwapACell)
{
    for (const int side : {5, 6}) {
        for (uint32_t seed = 1; seed <= 200; ++seed) {
            SwapGrid grid;
            std::vector<SlideGrid::TRecord> records;
            for (int r = 0; r < side; ++r)
                for (int c = 0; c < side; ++c)
                    records.push_back({r, c, 100 * c, 100 * r, true});
            grid.Build(records);
            std::mt19937 random(seed);
            grid.Shuffle([&] { return std::uniform_real_distribution<float>(0.0f, 1.0f)(random); });
            int swaps = 0;
            for (auto swap = TDarkRoomPuzzlePlayer::NextSwap(grid); swap && swaps <= side * side;
                 swap = TDarkRoomPuzzlePlayer::NextSwap(grid), ++swaps) {
                for (const CGridPiece* piece : {swap->first, swap->second})
                    ASSERT_FALSE(grid.IsFixed(piece->row, piece->column)) << "seed " << seed;
                ASSERT_TRUE(grid.SwapPieces(swap->first, swap->second, true));
            }
            EXPECT_TRUE(grid.IsSolved()) << side << " x " << side << ", seed " << seed;
            EXPECT_LT(swaps, side * side);
        }
    }
}

}  // namespace
