/*
 * Checks that a clock counts only the time it runs, using timers that move when the test says so.
 * TClock is driven by TManualTimer, and TPlatformTimer by a fake host clock. Each expected value
 * is the sum of the timer steps taken while running, plus whatever time was set.
 */
#include "core/base/Clock.h"

#include <gtest/gtest.h>

#include "host/system/FakeClock.h"

namespace {

struct TManualTimer : ITimerSource {
    uint32_t now = 0;
    uint32_t GetTimer() override { return now; }
};

TEST(ClockTest, PausedSpansDoNotCount)
{
    TManualTimer timer;
    timer.now = 5000;
    TClock clock(timer);
    EXPECT_TRUE(clock.IsPaused());
    EXPECT_EQ(clock.GetTime(), 0u);

    clock.Start();
    timer.now += 100;
    // Pause answers whether the clock was paused already. The 50 that follow fall in the pause, so
    // the total is 100 + 100 = 200.
    EXPECT_FALSE(clock.Pause());
    timer.now += 50;
    EXPECT_EQ(clock.GetTime(), 100u);
    clock.Start();
    timer.now += 100;
    EXPECT_EQ(clock.GetTime(), 200u);
}

TEST(ClockTest, PauseOnAPausedClockChangesNothing)
{
    TManualTimer timer;
    TClock clock(timer);
    clock.Start();
    timer.now = 30;
    clock.Pause();
    timer.now = 90;
    // A second Pause must not move the stopping point from 30 to 90; after the restart at 90, ten
    // more make 40.
    EXPECT_TRUE(clock.Pause());
    EXPECT_EQ(clock.GetTime(), 30u);
    clock.Start();
    timer.now = 100;
    EXPECT_EQ(clock.GetTime(), 40u);
}

TEST(ClockTest, StartOnARunningClockChangesNothing)
{
    TManualTimer timer;
    TClock clock(timer);
    clock.Start();
    timer.now = 70;
    // Were this Start to take a new starting point, the clock would lose the 70 already counted.
    clock.Start();
    EXPECT_EQ(clock.GetTime(), 70u);
}

TEST(ClockTest, SetTimeAndReset)
{
    TManualTimer timer;
    TClock clock(timer);
    clock.Start();
    timer.now = 10;
    // The new time applies from timer value 10, so at 25 the clock reads 1000 + 15.
    clock.SetTime(1000);
    timer.now = 25;
    EXPECT_EQ(clock.GetTime(), 1015u);

    clock.Pause();
    clock.SetTime(500);  // while paused: stays at the new time
    timer.now = 80;
    EXPECT_EQ(clock.GetTime(), 500u);
    clock.Start();
    timer.now = 90;
    EXPECT_EQ(clock.GetTime(), 510u);

    clock.Reset();
    EXPECT_TRUE(clock.IsPaused());
    EXPECT_EQ(clock.GetTime(), 0u);
    timer.now = 200;
    clock.Start();  // a later start keeps counting from 0
    timer.now = 230;
    EXPECT_EQ(clock.GetTime(), 30u);
}

TEST(ClockTest, RunsAcrossTheTimerWrap)
{
    TManualTimer timer;
    timer.now = 0xFFFFFF00u;
    TClock clock(timer);
    clock.Start();
    timer.now += 0x180;  // wraps past 2^32
    // The timer now holds 0x80, but the unsigned difference from 0xFFFFFF00 is still 0x180.
    EXPECT_EQ(clock.GetTime(), 0x180u);
}

TEST(ClockTest, ClockWithoutSourceUsesTheDefault)
{
    TClock unset;
    unset.Start();
    EXPECT_EQ(unset.GetTime(), 0u);

    TManualTimer timer;
    SetDefaultTimerSource(&timer);
    TClock clock;
    clock.Start();
    timer.now = 44;
    EXPECT_EQ(clock.GetTime(), 44u);
    // The default points at a local timer, so it is cleared before that timer goes out of scope.
    SetDefaultTimerSource(nullptr);
}

TEST(PlatformTimerTest, CountsFromStartWithOffsetAndPortalPause)
{
    TFakeClock host;
    // The host starts 0x10 short of the wrap, and the platform timer counts from its construction,
    // hence the 0 below.
    host.SetTime(0xFFFFFFF0u);
    TPlatformTimer timer(host);
    EXPECT_EQ(timer.GetTimer(), 0u);

    host.Advance(0x30);  // the host timer wraps
    EXPECT_EQ(timer.GetTimer(), 0x30u);

    timer.SetOffset(1000);
    uint32_t portalPaused = 8;
    timer.SetPausedTimeSource([&] { return portalPaused; });
    EXPECT_EQ(timer.GetTimer(), 0x30u + 1000u - 8u);

    host.SetTime(500);
    // Start takes 500 as the new beginning but keeps the offset and the paused-time source: 0 +
    // 1000 - 8 = 992.
    timer.Start();
    EXPECT_EQ(timer.GetTimer(), 1000u - 8u);
}

}  // namespace
