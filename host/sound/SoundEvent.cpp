/*
 * Keeps one flag under a mutex; a successful Wait clears it, so several Sets before a Wait let
 * only one through.
 */
#include "host/sound/SoundEvent.h"

#include <chrono>

void TSoundEvent::Set()
{
    {
        std::lock_guard<std::mutex> hold(mMutex);
        mSet = true;
    }
    mCondition.notify_one();
}

bool TSoundEvent::Wait(uint32_t milliseconds)
{
    std::unique_lock<std::mutex> hold(mMutex);
    // The predicate is tested before sleeping and after each wake-up, so an earlier Set is not
    // missed and a spurious wake-up does not count.
    if (!mCondition.wait_for(hold, std::chrono::milliseconds(milliseconds), [this] { return mSet; }))
        return false;
    mSet = false;
    return true;
}
