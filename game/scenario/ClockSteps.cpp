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
    const uint32_t due = uint32_t(int32_t(now - mLast) < 0 ? 0 : (now - mLast) / kStepMs);
    mLast += due * kStepMs;
    return due;
}
