/*
 * Checks the fake clock's arithmetic and sleep records exactly, and the real clock only by lower
 * bounds, since a real sleep may last longer than asked.
 */
#include <gtest/gtest.h>

#include "host/system/FakeClock.h"
#include "host/system/LinuxClock.h"

namespace {

TEST(ClockServiceTest, FakeTimeWrapsAndSleepsAreCounted)
{
    TFakeClock clock;
    clock.SetTime(0xFFFFFFFEu);
    // 0xFFFFFFFE + 3 wraps to 1, and the unsigned difference 1 - 0xFFFFFFFE still gives the 3 that
    // passed.
    clock.Advance(3);
    EXPECT_EQ(clock.GetTime(), 1u);
    EXPECT_EQ(int32_t(clock.GetTime() - 0xFFFFFFFEu), 3);

    clock.Sleep(16);
    clock.Sleep(1);
    EXPECT_EQ(clock.GetTime(), 18u);
    EXPECT_EQ(clock.SleepCount(), 2u);
    EXPECT_EQ(clock.SleptTotal(), 17u);
    EXPECT_EQ(clock.LastSleep(), 1u);

    // A sleep is still counted but no longer moves the time.
    clock.SetSleepAdvances(false);
    clock.Sleep(500);
    EXPECT_EQ(clock.GetTime(), 18u);
    EXPECT_EQ(clock.SleepCount(), 3u);
}

TEST(ClockServiceTest, LinuxClockMovesForwardAcrossASleep)
{
    TLinuxClock clock;
    uint32_t before = clock.GetTime();
    clock.Sleep(5);
    EXPECT_GE(clock.GetTime() - before, 5u);
    EXPECT_GT(clock.GetWallTime(), 1600000000);
}

}  // namespace
