// The shipped museum plan against its player: twelve pieces in the frame's
// bed above the mini-game bar, brought home by neighbour swaps from many
// shuffles, and mended on screen by the player's clicks from the game's
// own shuffle until the plan finishes; and its screen script, which leads
// back to the reception when the plan finishes without its words.

#include <algorithm>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "core/runtime/GameState.h"
#include "game/scenario/GameScenario.h"
#include "game/shell/GameMain.h"
#include "game/scenes/museum/MuseumMapPuzzle.h"
#include "tests/assets/solver/MuseumMapPuzzlePlayer.h"
#include "tests/assets/support/GameScreenFixture.h"

namespace {

// Far more than the plan needs, so that a plan that never comes home fails.
constexpr int kSwapBudget = 200;

class MuseumMapPuzzlePlayer : public GameScreenFixture {
protected:
    // The plan as its screen opens, without its first-visit words.
    CMuseumMapPuzzle* OpenPlan()
    {
        TGameState::GetInstance()->SetState("MuseumPuzzleOpened", "1");
        SwitchTo(20003);
        TWindow* window = FindInTopModal("museummappuzzle");
        return window && window->IsKindOf(CMuseumMapPuzzle::ClassId()) ? static_cast<CMuseumMapPuzzle*>(window)
                                                                       : nullptr;
    }
};

TEST_F(MuseumMapPuzzlePlayer, TheShippedPlanComesHomeByNeighbourSwapsFromEveryShuffle)
{
    CMuseumMapPuzzle* puzzle = OpenPlan();
    ASSERT_NE(puzzle, nullptr);
    const SlideGrid& shipped = puzzle->Grid();
    ASSERT_EQ(shipped.RowCount(), 3);
    ASSERT_EQ(shipped.ColumnCount(), 4);
    // The shipped pieces with the corners of their home cells.
    std::vector<SlideGrid::TRecord> records;
    for (const auto& piece : shipped.Pieces()) {
        const CGridPiece* home = shipped.PieceAt(piece->homeRow, piece->homeColumn);
        ASSERT_NE(home, nullptr);
        ASSERT_TRUE(piece->drawable);
        EXPECT_GE(home->x, 192);
        EXPECT_LE(home->y + 100, 660);
        records.push_back({piece->homeRow, piece->homeColumn, home->x, home->y, piece->drawable});
    }
    ASSERT_EQ(records.size(), 12u);

    for (uint32_t seed = 0; seed < 300; ++seed) {
        SCOPED_TRACE(seed);
        SlideGrid grid;
        grid.Build(records);
        std::mt19937 random(seed);
        grid.Shuffle([&] { return std::uniform_real_distribution<float>(0.0f, 1.0f)(random); });
        int swaps = 0;
        for (auto swap = TMuseumMapPuzzlePlayer::NextSwap(grid); swap && swaps < kSwapBudget;
             swap = TMuseumMapPuzzlePlayer::NextSwap(grid), ++swaps) {
            ASSERT_TRUE(SlideGrid::AreNeighbours(*swap->first, *swap->second));
            ASSERT_TRUE(grid.SwapPieces(swap->first, swap->second, true));
        }
        ASSERT_TRUE(grid.IsSolved());
    }
}

TEST_F(MuseumMapPuzzlePlayer, ThePlayersClicksMendTheGamesOwnShuffleUntilThePlanFinishes)
{
    CMuseumMapPuzzle* puzzle = OpenPlan();
    ASSERT_NE(puzzle, nullptr);
    const SlideGrid& grid = puzzle->Grid();
    for (int swaps = 0; swaps < kSwapBudget; ++swaps) {
        const auto swap = TMuseumMapPuzzlePlayer::NextSwap(grid);
        if (!swap)
            break;
        const TPoint from = TGridPuzzlePlayer::ClickPoint(*puzzle, *swap->first);
        const TPoint to = TGridPuzzlePlayer::ClickPoint(*puzzle, *swap->second);
        Click(from.x, from.y);
        Click(to.x, to.y);
        ASSERT_TRUE(grid.IsSliding()) << swaps;
        ASSERT_TRUE(TickUntil([&] { return !grid.IsSliding(); }, 200)) << swaps;
    }
    EXPECT_TRUE(grid.IsSolved());
    EXPECT_TRUE(TickUntil([] { return TGameState::GetInstance()->GetState("MMPuzleIsFinished") == "1"; }, 3));
}

TEST_F(MuseumMapPuzzlePlayer, WithoutItsFinishingWordsThePlansScriptLeadsBackToTheReception)
{
    CMuseumMapPuzzle* puzzle = OpenPlan();
    ASSERT_NE(puzzle, nullptr);
    auto& labels = puzzle->GetScenario()->mVariables;
    labels.erase(std::remove_if(labels.begin(), labels.end(),
                                [](const auto& label) { return label->name.Find("comicswindow") == 0; }),
                 labels.end());
    Run("SkipMuzeumPuzzle()");
    // Once the whole plan has shown by itself (150 ticks), the reception,
    // loaded afresh, starts its own count of the plan.
    EXPECT_TRUE(TickUntil([&] { return Game().GetActualScreen() == 10003; }, 155));
    EXPECT_NE(FindInTopModal("museumbackreception"), nullptr);
}

}  // namespace
