/*
 * Checks when an animation task becomes ready, how many steps a late run makes and where the due
 * time lands afterwards. The tests move time by hand through ManualClock or ManualTimer, run a
 * CountingTask and compare its step count and due time with values worked out from the schedule.
 */
#include <cstdint>

#include <gtest/gtest.h>

#include "core/runtime/AnimTask.h"
#include "core/base/Clock.h"
#include "core/runtime/TaskList.h"
#include "core/runtime/TaskOwner.h"

namespace {

class ManualClock : public TTaskOwner {
public:
    explicit ManualClock(uint32_t now = 0) : now(now) {}
    uint32_t GetClockTime() override { return now; }
    uint32_t now;
};

// Counts its steps; finishes after `limit` steps (never when 0).
class CountingTask : public TAnimTask {
public:
    explicit CountingTask(TTaskOwner* owner, int limit = 0) : TAnimTask(owner), mLimit(limit) {}
    bool Step() override { return ++steps != mLimit; }
    int steps = 0;

private:
    int mLimit;
};

TEST(AnimTask, WaitsUntilDueAndRepeatsByPeriod)
{
    ManualClock clock(5000);
    CountingTask task(&clock);
    task.SetNextTime(100, true, false, false);
    EXPECT_FALSE(task.IsReady(0));
    // Lateness is unsigned; the cast shows 5000 - 5100 as -100, meaning still early.
    EXPECT_EQ(static_cast<int32_t>(task.GetLateness()), -100);

    clock.now = 5100;
    ASSERT_TRUE(task.IsReady(0));
    EXPECT_TRUE(task.Run());
    EXPECT_EQ(task.GetDueTime(), 5200u);
    EXPECT_EQ(task.steps, 1);
}

TEST(AnimTask, CatchUpStepsUntilDueTimeIsAhead)
{
    ManualClock clock(10000);
    CountingTask task(&clock);
    task.SetNextTime(100, true, false, true);
    clock.now = 10100 + 350;  // 350 ms late, below the resync limit
    task.Run();
    // Steps for 10100, 10200, 10300 and 10400; the next due time, 10500, is ahead of the clock at
    // 10450.
    EXPECT_EQ(task.steps, 4);
    EXPECT_EQ(task.GetDueTime(), 10500u);
}

TEST(AnimTask, MoreThanOneSecondLateResyncsInsteadOfCatchingUp)
{
    ManualClock clock(10000);
    CountingTask task(&clock);
    task.SetNextTime(100, true, false, true);
    clock.now = 10100 + 1500;
    task.Run();
    EXPECT_EQ(task.steps, 1);
    // Counted from the clock, 11600 + 100, so the 1500 ms are skipped and not made up.
    EXPECT_EQ(task.GetDueTime(), clock.now + 100);
}

TEST(AnimTask, CatchUpEndsAcrossTimerWrap)
{
    ManualClock clock(0xFFFFFF00u);
    CountingTask task(&clock);
    task.SetNextTime(100, true, false, true);  // due at 0xFFFFFF64
    clock.now = 0x00000100u;                   // 0x19C ms late, past the wrap
    ASSERT_TRUE(task.IsReady(0));
    task.Run();
    // 0x19C is 412 ms: steps at 0, 100, 200, 300 and 400 ms past the first due time, leaving the
    // next one 88 ms ahead.
    EXPECT_EQ(task.steps, 5);
    // Only the signed difference orders two times correctly across the wrap.
    EXPECT_GT(static_cast<int32_t>(task.GetDueTime() - clock.now), 0);
}

TEST(AnimTask, CatchUpWithPeriodZeroStepsOnce)
{
    ManualClock clock(1000);
    CountingTask task(&clock);
    task.SetNextTime(0, false, false, true);
    clock.now = 1500;
    task.Run();
    // A zero period never moves the due time past the clock, so catching up must not loop on it.
    EXPECT_EQ(task.steps, 1);
}

TEST(AnimTask, AbsoluteCountsFromNow)
{
    ManualClock clock(1000);
    CountingTask task(&clock);
    task.SetNextTime(100, true, true, false);
    clock.now = 1150;
    task.Run();
    // Counted from the run at 1150, not from the old due time, which would give 1200.
    EXPECT_EQ(task.GetDueTime(), 1250u);
}

TEST(AnimTask, StoppedIsNeverReadyAndDrawPassAnswersKindOne)
{
    ManualClock clock(1000);
    CountingTask task(&clock);
    // A new task is due at once, but answers kind 1 only after SetDrawPass(true).
    EXPECT_TRUE(task.IsReady(0));
    EXPECT_FALSE(task.IsReady(1));
    task.SetDrawPass(true);
    EXPECT_TRUE(task.IsReady(1));

    task.Stop();
    EXPECT_FALSE(task.IsReady(0));
    EXPECT_FALSE(task.IsReady(1));
    EXPECT_EQ(task.GetLateness(), TAnimTask::kStopped);
    task.SetNextTime(50, false, false, false);  // a stopped task restarts from now
    EXPECT_EQ(task.GetDueTime(), 1050u);
}

TEST(AnimTask, SetOwnerKeepsTimeUntilDue)
{
    ManualClock first(1000), second(70000);
    CountingTask task(&first);
    task.SetNextTime(100, false, false, false);
    task.SetOwner(&second);
    // 100 ms were left on the first clock, so 100 ms are left on the second: 70000 + 100.
    EXPECT_EQ(task.GetDueTime(), 70100u);
    EXPECT_EQ(task.GetOwner(), &second);
}

class ManualTimer : public ITimerSource {
public:
    uint32_t GetTimer() override { return now; }
    uint32_t now = 0;
};

TEST(AnimTask, WithoutOwnerUsesPlatformTimer)
{
    ManualTimer timer;
    timer.now = 42;
    ITimerSource* previous = GetDefaultTimerSource();
    SetDefaultTimerSource(&timer);
    CountingTask task(nullptr);
    EXPECT_EQ(task.GetDueTime(), 42u);
    task.SetNextTime(10, false, false, false);
    EXPECT_FALSE(task.IsReady(0));
    timer.now = 52;
    EXPECT_TRUE(task.IsReady(0));
    // The source is global and timer is local, so the previous one must be back before this
    // returns.
    SetDefaultTimerSource(previous);
}

}  // namespace
