/*
 * Derives elapsed time from a wrapping millisecond counter. A running TClock adds the ticks since
 * its start to its base and takes off the pauses; a paused one returns a frozen value. The
 * arithmetic is unsigned, so a wrap between two readings cancels out.
 */
#include "core/base/Clock.h"

#include <atomic>

#include "host/system/Clock.h"

namespace {
std::atomic<ITimerSource*> gDefaultSource{nullptr};
}

TPlatformTimer::TPlatformTimer(IClock& clock) : mClock(clock), mStartTick(clock.GetTime()) {}

void TPlatformTimer::Start() { mStartTick = mClock.GetTime(); }

uint32_t TPlatformTimer::GetTimer()
{
    uint32_t paused = mPausedTime ? mPausedTime() : 0;
    return mClock.GetTime() - mStartTick + mOffset - paused;
}

void SetDefaultTimerSource(ITimerSource* source) { gDefaultSource = source; }

ITimerSource* GetDefaultTimerSource() { return gDefaultSource; }

TClock::TClock() : mSource(nullptr) {}

TClock::TClock(ITimerSource& source) : mSource(&source) {}

uint32_t TClock::Now()
{
    ITimerSource* source = mSource ? mSource : GetDefaultTimerSource();
    return source ? source->GetTimer() : 0;
}

uint32_t TClock::GetTime()
{
    if (mPaused)
        return mTimeAtPause;
    return mBaseTime - mPausedTotal + (Now() - mStartTick);
}

void TClock::SetTime(uint32_t t)
{
    mStartTick = Now();
    mBaseTime = t;
    mTimeAtPause = t;
    mPausedTotal = 0;
}

void TClock::Start()
{
    if (!mPaused)
        return;
    // Cleared before the GetTime below, which would otherwise return the frozen time and measure a
    // pause of 0.
    mPaused = false;
    if (!mStarted) {
        mStarted = true;
        SetTime(0);
    } else {
        // Paused at 500 and resumed 200 ms later, GetTime gives 700 here, so 200 is taken off and
        // time goes on from 500.
        mPausedTotal += GetTime() - mTimeAtPause;
    }
}

bool TClock::Pause()
{
    if (mPaused)
        return true;
    mTimeAtPause = GetTime();
    mPaused = true;
    return false;
}

void TClock::Reset()
{
    SetTime(0);
    mPaused = true;
}
