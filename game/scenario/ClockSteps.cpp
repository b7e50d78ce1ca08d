/*
 * Turns timer readings into whole 16 ms steps, and swings a value between two bounds by spending
 * those steps one at a time.
 */
#include "game/scenario/ClockSteps.h"

#include "core/base/Clock.h"

uint32_t TClockSteps::Due()
{
    ITimerSource* timer = GetDefaultTimerSource();
    const uint32_t now = timer ? timer->GetTimer() : 0;
    if (!mStarted || int32_t(now - mLast) > int32_t(kCatchUpMs)) {
        mStarted = true;
        mLast = now - kStepMs;
    }
    // With 40 ms gone this gives 2 steps and mLast moves on by 32, so the odd 8 ms count towards
    // the next call.
    const uint32_t due = uint32_t(int32_t(now - mLast) < 0 ? 0 : (now - mLast) / kStepMs);
    mLast += due * kStepMs;
    return due;
}

uint32_t SwingByClock(TClockSteps& steps, float& value, bool& rising, float low, float high, float step)
{
    uint32_t lows = 0;
    for (uint32_t due = steps.Due(); due > 0; --due) {
        value += rising ? step : -step;
        if (value >= high) {
            value = high;
            rising = false;
        }
        if (value <= low) {
            value = low;
            ++lows;
            rising = true;
        }
    }
    return lows;
}
