#include "core/runtime/AnimTask.h"

#include "core/base/Clock.h"
#include "core/runtime/TaskOwner.h"

TAnimTask::TAnimTask(TTaskOwner* owner) : mOwner(owner) { mDueTime = GetTime(); }

uint32_t TAnimTask::GetTime() const
{
    if (mOwner)
        return mOwner->GetClockTime();
    ITimerSource* timer = GetDefaultTimerSource();
    return timer ? timer->GetTimer() : 0;
}

bool TAnimTask::IsReady(int kind)
{
    if (kind == 1)
        return mDrawPass;
    if (IsStopped())
        return false;
    return static_cast<int32_t>(GetTime() - mDueTime) >= 0;
}

bool TAnimTask::Run()
{
    const uint32_t now = GetTime();
    if (static_cast<int32_t>(now - mDueTime) > kResyncLimit)
        mDueTime = GetTime();

    // The loop also ends when the due time no longer moves (period 0) or
    // when the step stopped the task; comparing through the signed
    // difference keeps it finite across the 32-bit wrap of the timer.
    bool result;
    bool again;
    do {
        const uint32_t before = mDueTime;
        mDueTime = mAbsolute ? now + mPeriod : mDueTime + mPeriod;
        result = Step();
        again = result && mCatchUp && !IsStopped() && mDueTime != before && static_cast<int32_t>(now - mDueTime) > 0;
    } while (again);
    return result;
}

void TAnimTask::SetNextTime(uint32_t delay, bool repeat, bool absolute, bool catchUp)
{
    mAbsolute = absolute;
    mCatchUp = catchUp;
    if (!absolute && !IsStopped())
        mDueTime += delay;
    else
        mDueTime = GetTime() + delay;
    mPeriod = repeat ? delay : 0;
}

uint32_t TAnimTask::GetLateness() const
{
    if (IsStopped())
        return kStopped;
    return GetTime() - mDueTime;
}

void TAnimTask::Stop()
{
    mDueTime = kStopped;
    mDrawPass = false;
}

void TAnimTask::SetOwner(TTaskOwner* owner)
{
    if (IsStopped()) {
        mOwner = owner;
        return;
    }
    const uint32_t lateness = GetLateness();
    mOwner = owner;
    mDueTime = GetTime() - lateness;
}
