/*
 * Records every sleep, but moves the time only while mSleepAdvances is set.
 */
#include "host/system/FakeClock.h"

void TFakeClock::Sleep(uint32_t ms)
{
    ++mSleepCount;
    mSleptTotal += ms;
    mLastSleep = ms;
    if (mSleepAdvances)
        mTime += ms;
}
