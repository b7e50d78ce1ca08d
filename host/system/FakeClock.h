#pragma once
#include <atomic>

#include "host/system/Clock.h"

// A clock that moves only when told to. A sleep advances the time by its
// length and is counted, so code that waits runs instantly in tests.
class TFakeClock : public IClock {
public:
    uint32_t GetTime() override { return mTime.load(); }
    void Sleep(uint32_t ms) override;
    std::time_t GetWallTime() override { return mWallTime.load(); }

    void SetTime(uint32_t ms) { mTime = ms; }
    // Wraps at 2^32 like the real timer.
    void Advance(uint32_t ms) { mTime += ms; }
    void SetWallTime(std::time_t t) { mWallTime = t; }
    // When false, sleeps are counted but the time stands still.
    void SetSleepAdvances(bool advances) { mSleepAdvances = advances; }

    unsigned SleepCount() const { return mSleepCount.load(); }
    uint64_t SleptTotal() const { return mSleptTotal.load(); }
    uint32_t LastSleep() const { return mLastSleep.load(); }

private:
    std::atomic<uint32_t> mTime{0};
    std::atomic<std::time_t> mWallTime{0};
    std::atomic<bool> mSleepAdvances{true};
    std::atomic<unsigned> mSleepCount{0};
    std::atomic<uint64_t> mSleptTotal{0};
    std::atomic<uint32_t> mLastSleep{0};
};
