// The safe's dials without a window: the clicks that bring each dial to its
// number, the wraps, locked dials, and the solve that waits for a check.

#include <array>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "game/scenes/house/SafeDials.h"

namespace {

using ETurn = SafeDials::ETurn;

// One row: where all three dials start, which one is clicked and how often, then the value it
// should end on and the result of the last click alone.
struct TClicks {
    std::array<int32_t, 3> start;
    int32_t dial;
    // At least 1, since a row without clicks would leave the dials untouched and fail the last
    // check of the loop.
    int32_t clicks;
    int32_t value;
    ETurn last;
};

TEST(SafeDials, ClicksTurnADialOnWrappingWithinItsTenAndLockAtItsNumber)
{
    // Values carry their dial's ten: 0 to 9, 10 to 19, 20 to 29. Dial 1 from 14 passes 15 to 19,
    // wraps to 10 and locks at 12 on the eighth click.
    const std::vector<TClicks> cases = {
        {SafeDials::kStart, 0, 2, 3, ETurn::kLocked},
        {SafeDials::kStart, 1, 8, 12, ETurn::kLocked},
        {SafeDials::kStart, 1, 5, 19, ETurn::kTurned},
        {SafeDials::kStart, 1, 6, 10, ETurn::kTurned},
        {SafeDials::kStart, 2, 2, 22, ETurn::kLocked},
        {{9, 14, 20}, 0, 1, 0, ETurn::kTurned},
        {{0, 19, 20}, 1, 1, 10, ETurn::kTurned},
        {{0, 10, 29}, 2, 1, 20, ETurn::kTurned},
        // A locked dial stays: a third click on dial 0 changes nothing.
        {SafeDials::kStart, 0, 3, 3, ETurn::kIgnored},
        {{3, 10, 20}, 0, 1, 3, ETurn::kIgnored},
    };
    for (const TClicks& c : cases) {
        SafeDials dials(c.start);
        ETurn last = ETurn::kIgnored;
        for (int32_t i = 0; i < c.clicks; ++i)
            last = dials.Click(c.dial);
        EXPECT_EQ(dials.Value(c.dial), c.value) << "dial " << c.dial << " from " << c.start[c.dial];
        EXPECT_EQ(last, c.last) << "dial " << c.dial << " from " << c.start[c.dial];
        EXPECT_TRUE(dials.IsTouched());
    }
}

TEST(SafeDials, TheCombinationTakesTwoEightAndTwoClicksFromTheStart)
{
    SafeDials dials;
    EXPECT_EQ(dials.ClicksToCombination(0), 2);
    EXPECT_EQ(dials.ClicksToCombination(1), 8);
    EXPECT_EQ(dials.ClicksToCombination(2), 2);
    // From 9 the count runs through the wrap: 0, 1, 2, 3.
    EXPECT_EQ(SafeDials({9, 19, 29}).ClicksToCombination(0), 4);
}

TEST(SafeDials, AClickOnALockedDialStillCountsAsTouching)
{
    // Dial 0 starts on its number, so it is locked before any click.
    SafeDials dials({3, 14, 20});
    EXPECT_FALSE(dials.IsTouched());
    EXPECT_EQ(dials.Click(0), ETurn::kIgnored);
    EXPECT_TRUE(dials.IsTouched());
    EXPECT_EQ(dials.Value(0), 3);
}

TEST(SafeDials, SolvedOnlyByTheCheckAfterTheLastLock)
{
    // Two dials are locked and dial 2 is one short of 22, so the first check must not solve.
    SafeDials dials({3, 12, 21});
    dials.Check();
    EXPECT_FALSE(dials.IsSolved());
    EXPECT_EQ(dials.Click(2), ETurn::kLocked);
    EXPECT_FALSE(dials.IsSolved());
    dials.Check();
    EXPECT_TRUE(dials.IsSolved());
    // Solved, the dials no longer turn.
    EXPECT_EQ(dials.Click(1), ETurn::kIgnored);
}

TEST(SafeDials, TheSkipSetsTheCombinationSolvedAndTouched)
{
    SafeDials dials;
    // No click or check is needed here: Solve sets the values and both states itself.
    dials.Solve();
    EXPECT_TRUE(dials.IsSolved());
    EXPECT_TRUE(dials.IsTouched());
    for (int32_t dial = 0; dial < SafeDials::kDialCount; ++dial)
        EXPECT_EQ(dials.Value(dial), SafeDials::Combination(dial));
}

}  // namespace
