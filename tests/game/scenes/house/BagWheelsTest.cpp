// The professor's bag lock without windows: which wheel a click turns (the
// areas are half-open, so a border point belongs to the lower wheel), the
// turn past 9, the arrival at a wheel's digit, and the lock that opens only
// when a click leaves all four right.

#include <string>

#include "game/scenes/house/BagWheels.h"
#include "gtest/gtest.h"

namespace {

// Each row builds a fresh lock, makes one click and compares the reported turn, the digits and the
// solved state, so no row depends on another.
TEST(BagWheels, AClickTurnsTheWheelWhoseAreaHoldsItAndOpensTheLockOnlyWithAllFour)
{
    const struct {
        const char* name;
        // Start digits are wrapped into 0 to 9, negative ones too: 17 comes in as 7 and -7 as 3.
        BagWheels::TValues start;
        TPoint click;
        // The wheel the click turned, or -1 for a miss, which leaves the digits as they were.
        int32_t wheel;
        bool arrived;
        BagWheels::TValues after;
        bool solved;
    } cases[] = {
        {"the border y 505 is wheel 0's", {0, 0, 0, 0}, {900, 505}, 0, false, {1, 0, 0, 0}, false},
        {"a row above it is wheel 1's", {0, 0, 0, 0}, {900, 504}, 1, false, {0, 1, 0, 0}, false},
        {"the top-left corner is in", {0, 0, 0, 5}, {809, 406}, 3, false, {0, 0, 0, 6}, false},
        {"right of wheel 0", {0, 0, 0, 0}, {984, 520}, -1, false, {0, 0, 0, 0}, false},
        {"below wheel 0", {0, 0, 0, 0}, {900, 538}, -1, false, {0, 0, 0, 0}, false},
        {"9 turns to 0", {9, 9, 9, 9}, {850, 450}, 2, false, {9, 9, 0, 9}, false},
        {"arrival at the digit", {6, 0, 0, 0}, {950, 520}, 0, true, {7, 0, 0, 0}, false},
        {"leaving the digit", {0, 3, 0, 0}, {900, 480}, 1, false, {0, 4, 0, 0}, false},
        {"three right are not enough", {6, 2, 9, 0}, {950, 520}, 0, true, {7, 2, 9, 0}, false},
        {"the last wheel right opens", {7, 3, 9, 0}, {850, 420}, 3, true, {7, 3, 9, 1}, true},
        {"a miss opens a lock already right", {7, 3, 9, 1}, {10, 10}, -1, false, {7, 3, 9, 1}, true},
        {"kept values out of range come in", {17, -7, 9, 1}, {10, 10}, -1, false, {7, 3, 9, 1}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BagWheels wheels(c.start);
        // This holds even for the rows that start at 7, 3, 9, 1: construction does not judge the
        // digits, the click does.
        EXPECT_FALSE(wheels.IsSolved());
        const BagWheels::TTurn turn = wheels.Click(c.click);
        EXPECT_EQ(turn.wheel, c.wheel);
        EXPECT_EQ(turn.arrived, c.arrived);
        EXPECT_EQ(wheels.Values(), c.after);
        EXPECT_EQ(wheels.IsSolved(), c.solved);
    }
}

TEST(BagWheels, AnOpenLockTakesNoClicksAndTheSolveSetsTheCombination)
{
    BagWheels wheels({0, 0, 0, 0});
    wheels.Solve();
    EXPECT_TRUE(wheels.IsSolved());
    EXPECT_EQ(wheels.Values(), BagWheels::kCombination);
    // This point lies on wheel 0 and would turn it on a shut lock; once solved, the click reports
    // a miss.
    EXPECT_EQ(wheels.Click({900, 520}).wheel, -1);
    EXPECT_EQ(wheels.Values(), BagWheels::kCombination);
}

TEST(BagWheels, ClicksToTheDigitCountOnPast9)
{
    const struct {
        // Wheels turn one way only, so a digit just passed costs nearly a full round: wheel 0 at 8
        // goes 9, 0, 1 and on to 7, nine clicks. Wheel 4 does not exist and needs 0.
        int32_t wheel, value, clicks;
    } cases[] = {{0, 7, 0}, {0, 8, 9}, {0, 0, 7}, {1, 4, 9}, {2, 9, 0}, {3, 2, 9}, {3, 0, 1}, {4, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.wheel) + " from " + std::to_string(c.value));
        EXPECT_EQ(BagWheels::ClicksToDigit(c.wheel, c.value), c.clicks);
    }
}

}  // namespace
